/*
 * Appends textured quads to the vertex and command lists, and enters or removes overlay providers
 * in the shared registry through the slot each provider keeps.
 */
#include "engine/render/OverlayBuilder.h"

#include "engine/render/internal/RenderRegistry.h"

namespace engine {

void OverlayBuilder::AddQuad(const Texture* texture, const Vector2 (&corners)[4],
                             const Vector2 (&uvs)[4], const Color& color) {
    // Only the last command can grow, so quads with textures A, A, B, A give three commands with
    // counts 12, 6 and 6.
    if (_commands.empty() || _commands.back().texture != texture) {
        _commands.push_back({texture, static_cast<std::uint32_t>(_vertices.size()), 0});
    }
    const Vector4 c = color.ToVector();
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uvs[i], c});
    _commands.back().count += 6;
}

OverlayProvider::~OverlayProvider() {
    LeaveOverlays();
}

void OverlayProvider::JoinOverlays() {
    RenderRegistry::Get().overlays.Add(this, &_overlaySlot);
}

void OverlayProvider::LeaveOverlays() {
    RenderRegistry::Get().overlays.Remove(&_overlaySlot);
}

}  // namespace engine
