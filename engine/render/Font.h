#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Rect.h"

namespace engine {

// Metrics of one glyph at one pixel size, and where it sits in the font's atlas.
struct Glyph {
    Vector2 size{0.0f};     // pixels
    Vector2 bearing{0.0f};  // from the pen to the bitmap's left edge and top edge (y up)
    float advance = 0.0f;   // pixels to the next pen position
    Rect uv;                // in the atlas texture; empty for blanks
};

// A TrueType font, rasterised on demand by FreeType into one glyph atlas.
class Font final : public Asset {
public:
    // Throws std::runtime_error naming the file when it cannot be loaded.
    explicit Font(const std::string& path);
    ~Font() override;

    // DejaVu Sans: "fonts/DejaVuSans.ttf" in the data folder if the build put it there,
    // otherwise the system's copy found through fontconfig. Throws std::runtime_error when
    // neither exists.
    static Font& Default();
    // The file of a font family installed on the system, or empty.
    static std::string FindSystemFont(const std::string& family);

    const std::string& Path() const { return _path; }
    // Sizes are clamped to 4..256 pixels.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    float Ascender(int pixelSize);
    float Descender(int pixelSize);  // negative: below the baseline
    float LineHeight(int pixelSize);

    GlyphAtlas& Atlas() { return _atlas; }

private:
    struct Face;
    void UseSize(int pixelSize);

    std::string _path;
    std::unique_ptr<Face> _face;
    GlyphAtlas _atlas;
};

}  // namespace engine
