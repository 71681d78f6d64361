/*
 * Maps a part of an element's rectangle through the node's matrix and emits it as one textured
 * quad, or nothing when it is empty or transparent.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::AddQuad(const UiNode& node, const Rect& part, const Rect& uv, const Texture* texture,
                      const Color& color, OverlayBuilder& out) {
    if (part.width <= 0.0f || part.height <= 0.0f || color.a <= 0.0f) return;
    // Corners and uvs must go round in the same order, or the texture would twist.
    const Vector2 local[4] = {
        part.Min(), {part.x + part.width, part.y}, part.Max(), {part.x, part.y + part.height}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(node.toScreen * Vector3(local[i], 1.0f));
    const Vector2 uvs[4] = {uv.Min(), {uv.x + uv.width, uv.y}, uv.Max(), {uv.x, uv.y + uv.height}};
    out.AddQuad(texture, corners, uvs, color);
}

}  // namespace engine
