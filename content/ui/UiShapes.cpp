#include "content/ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// Texture pixels per design unit: half, as the game's default screen is half the design's size.
constexpr float kPixelsPerUnit = 0.5f;

// How much of the pixel at (x, y) lies inside a rounded rectangle of w x h pixels: a pixel-wide
// ramp across the edge, so that the shape's rim is smooth once scaled.
float Coverage(float x, float y, float w, float h, float r) {
    const float dx = std::max(std::abs(x - w * 0.5f) - (w * 0.5f - r), 0.0f);
    const float dy = std::max(std::abs(y - h * 0.5f) - (h * 0.5f - r), 0.0f);
    const float outside = std::sqrt(dx * dx + dy * dy) - r;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

engine::Sprite& Draw(const std::string& name, int w, int h, float r) {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<engine::Sprite>(name)) return *found;
    auto& texture = assets.Create<engine::Texture>(name + "/texture", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = Coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                     static_cast<float>(w), static_cast<float>(h), r);
            texture.SetRawPixel(x, y,
                                engine::Rgba8(255, 255, 255, engine::Rgba8::From({1, 1, 1, a}).a));
        }
    texture.Apply();
    return assets.Create<engine::Sprite>(
        name, texture, engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)));
}

}  // namespace

engine::Sprite& UiShapes::Disc() {
    constexpr int kSide = 96;
    return Draw("ui/disc", kSide, kSide, kSide * 0.5f);
}

engine::Sprite& UiShapes::Rounded(engine::Vector2 size, float radius) {
    const int w = std::max(1, static_cast<int>(std::lround(size.x * kPixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * kPixelsPerUnit)));
    const float r = std::min({radius * kPixelsPerUnit, w * 0.5f, h * 0.5f});
    return Draw("ui/rounded_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                    std::to_string(static_cast<int>(r)),
                w, h, r);
}

}  // namespace content
