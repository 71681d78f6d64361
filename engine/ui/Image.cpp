/*
 * Works out which part of the element a picture covers and which part of the texture it shows,
 * then adds at most one quad. The rectangle is cut first to where the sprite overlaps its texture,
 * then to the fill fraction. Both cuts change position and texture coordinates alike, so the
 * picture is cropped rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillFraction(float amount) {
    _fill = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(const UiNode& node, float /*canvasScale*/, OverlayBuilder& out) {
    Rect part = node.local;
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    const Texture* texture = nullptr;
    if (_sprite) {
        const Sprite& s = *_sprite;
        if (!s.Visible()) return;
        texture = s.GetTexture();
        // Only the part of the sprite's rectangle that lies on its texture draws, over the
        // matching part of the element.
        const Rect r = s.TextureRect();
        const float tw = static_cast<float>(texture->Width()),
                    th = static_cast<float>(texture->Height());
        // With r.x at -10, a width of 100 and a texture 64 wide, the quad starts 10% in and covers
        // 64% of the element's width.
        const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
        const float x1 = std::min(r.x + r.width, tw), y1 = std::min(r.y + r.height, th);
        part =
            Rect(node.local.x + node.local.width * (x0 - r.x) / r.width,
                 node.local.y + node.local.height * (y0 - r.y) / r.height,
                 node.local.width * (x1 - x0) / r.width, node.local.height * (y1 - y0) / r.height);
        uv = Rect(x0 / tw, y0 / th, (x1 - x0) / tw, (y1 - y0) / th);
    }
    if (_type == ImageType::Filled) {
        const int axis = _method == FillMethod::Horizontal ? 0 : 1;
        float* pos[2] = {&part.x, &part.y};
        float* len[2] = {&part.width, &part.height};
        float* uvPos[2] = {&uv.x, &uv.y};
        float* uvLen[2] = {&uv.width, &uv.height};
        const float keep = 1.0f - _fill;
        // The start moves before the length shrinks, since the shift needs the full length: 200
        // wide at fill 0.25 moves by 150 and keeps 50.
        if (_origin == 1) {
            *pos[axis] += *len[axis] * keep;
            *uvPos[axis] += *uvLen[axis] * keep;
        }
        *len[axis] *= _fill;
        *uvLen[axis] *= _fill;
    }
    AddQuad(node, part, uv, texture, Faded(node.alpha), out);
}

}  // namespace engine
