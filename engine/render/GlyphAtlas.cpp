/*
 * Packs glyph bitmaps left to right on shelves stacked from the top of one square texture. Add
 * writes pixels and marks the atlas dirty, and Flush applies them in one go, so many glyphs cost
 * one Apply. When no shelf space is left, Add restarts the packing and stores nothing: the caller
 * has to add that glyph again along with its others.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 2;
}

GlyphAtlas::GlyphAtlas(int size, int maxSize) : _texture(size, size), _maxSize(maxSize) {
    _texture.SetName("glyph atlas");
}

void GlyphAtlas::StartOver(int size) {
    _texture.Resize(size, size);
    _shelfX = 1;
    _shelfY = 1;
    _shelfHeight = 0;
    _dirty = true;
    ++_generation;
}

bool GlyphAtlas::Add(int width, int height, const std::uint8_t* coverage, int pitch, Rect& uv) {
    const int size = _texture.Width();
    if (width + 2 * kPadding > size || height + 2 * kPadding > size) {
        uv = {};
        return true;  // Too big for any atlas: the glyph draws as nothing.
    }
    if (_shelfX + width + kPadding > size) {
        _shelfY += _shelfHeight + kPadding;
        _shelfX = 1;
        _shelfHeight = 0;
    }
    // The restart doubles the size up to the limit: with the defaults 1024 becomes 2048, and a
    // later restart stays at 2048.
    if (_shelfY + height + kPadding > size) {
        StartOver(std::min(size * 2, _maxSize));
        return false;
    }
    const int x0 = _shelfX, yTop = _shelfY;
    // Texture rows run bottom to top; the bitmap's first row is the glyph's top.
    for (int row = 0; row < height; ++row) {
        const int y = size - 1 - (yTop + row);
        for (int col = 0; col < width; ++col) {
            const std::uint8_t a = coverage[row * pitch + col];
            _texture.SetRawPixel(x0 + col, y, Rgba8{255, 255, 255, a});
        }
    }
    _shelfX += width + kPadding;
    _shelfHeight = std::max(_shelfHeight, height);
    _dirty = true;
    const float s = static_cast<float>(size);
    // At size 1024 a first glyph 30 high fills rows 1022 down to 993, so its lower edge is
    // 993/1024.
    uv = Rect(x0 / s, (size - yTop - height) / s, width / s, height / s);
    return true;
}

void GlyphAtlas::Flush() {
    if (!_dirty) return;
    _dirty = false;
    _texture.Apply();
}

}  // namespace engine
