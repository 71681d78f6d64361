#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture (in texture pixels) with a pivot (fractions of the rectangle) that
// on-screen images draw. A rectangle may lie partly or wholly outside its texture: the part
// outside draws nothing, so a sprite wholly outside is a picture that shows nothing.
class Sprite final : public Asset {
public:
    Sprite(Texture& texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f});

    Texture* GetTexture() const { return _texture.Get(); }
    const Rect& TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    // The pivot in pixels from the rectangle's minimum corner.
    Vector2 PivotPixels() const { return _pivot * _rect.Size(); }
    // The rectangle in texture coordinates (0..1 over the texture).
    Rect UvRect() const;
    // False when no pixel of the rectangle lies on the texture (or the texture is gone).
    bool Visible() const;

private:
    Ref<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
};

}  // namespace engine
