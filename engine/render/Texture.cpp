/*
 * Keeps a picture as one flat array of pixels, row after row, next to a version number that tells
 * a reader when its copy is stale. Single-pixel access is bounds-checked, while whole-picture
 * writes keep the array's size. Pixel writes leave the version alone, so many can be batched
 * before one Apply; Resize raises it itself.
 */
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
void CheckSize(int width, int height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("texture size must be at least 1x1, got " +
                                    std::to_string(width) + "x" + std::to_string(height));
}
}  // namespace

Texture::Texture(int width, int height) : _width(width), _height(height) {
    CheckSize(width, height);
    _pixels.assign(static_cast<std::size_t>(width) * height, Rgba8{});
}

void Texture::Resize(int width, int height) {
    // Checked before anything changes, so a refused size leaves the old picture whole.
    CheckSize(width, height);
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height, Rgba8{});
    ++_version;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    return _pixels[static_cast<std::size_t>(y) * _width + x].ToColor();
}

void Texture::SetPixel(int x, int y, const Color& color) {
    SetRawPixel(x, y, Rgba8::From(color));
}

void Texture::SetRawPixel(int x, int y, Rgba8 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // At width 4, pixel (1, 2) is element 2 * 4 + 1 = 9.
    _pixels[static_cast<std::size_t>(y) * _width + x] = color;
}

void Texture::SetRawPixels(std::span<const Rgba8> pixels) {
    if (pixels.size() != _pixels.size())
        throw std::invalid_argument("SetRawPixels needs " + std::to_string(_pixels.size()) +
                                    " pixels, got " + std::to_string(pixels.size()));
    _pixels.assign(pixels.begin(), pixels.end());
}

void Texture::Fill(Rgba8 color) {
    _pixels.assign(_pixels.size(), color);
}

Texture& Texture::White() {
    // Built on the first call and never deleted, so it stays valid while other statics are
    // destroyed at exit.
    static Texture* white = [] {
        auto* t = new Texture(4, 4);
        t->SetName("white");
        t->Fill(Rgba8{255, 255, 255, 255});
        t->Apply();
        return t;
    }();
    return *white;
}

}  // namespace engine
