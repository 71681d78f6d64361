/*
 * Relates a sprite's pixel rectangle to its texture, giving empty or false results when the
 * texture is gone.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(Texture& texture, const Rect& rect, Vector2 pivot)
    : _texture(texture), _rect(rect), _pivot(pivot) {}

Rect Sprite::UvRect() const {
    const Texture* t = _texture.Get();
    if (t == nullptr) return {};
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    // In a texture 128 wide, x = 32 and width 64 give 0.25 and 0.5.
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

bool Sprite::Visible() const {
    const Texture* t = _texture.Get();
    if (t == nullptr || _rect.width <= 0.0f || _rect.height <= 0.0f) return false;
    return _rect.Overlaps(
        Rect(0.0f, 0.0f, static_cast<float>(t->Width()), static_cast<float>(t->Height())));
}

}  // namespace engine
