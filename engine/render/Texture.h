#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Rgba8.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A picture in memory. Pixel writes take effect on screen after Apply(), which hands the whole
// picture to the renderer again; rows run bottom to top, as GL expects.
class Texture final : public Asset {
public:
    // A new texture is transparent black. Sizes below 1 are refused with std::invalid_argument.
    Texture(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    void Resize(int width, int height);

    Color GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& color);
    void SetRawPixel(int x, int y, Rgba8 color);
    // Needs exactly Width() * Height() pixels; a wrong count throws std::invalid_argument.
    void SetRawPixels(std::span<const Rgba8> pixels);
    void Fill(Rgba8 color);
    const std::vector<Rgba8>& RawPixels() const { return _pixels; }

    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode mode) {
        _filter = mode;
        ++_version;
    }
    WrapMode Wrap() const { return _wrap; }
    void SetWrap(WrapMode mode) {
        _wrap = mode;
        ++_version;
    }

    // A small opaque white texture shared by everything that draws without a picture.
    static Texture& White();

private:
    int _width;
    int _height;
    std::vector<Rgba8> _pixels;
    std::uint64_t _version = 1;
    FilterMode _filter = FilterMode::Bilinear;
    WrapMode _wrap = WrapMode::Clamp;
};

}  // namespace engine
