#pragma once
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/TextAlignment.h"

namespace engine {

// A glyph placed in layout space (y up), with its atlas coordinates.
struct GlyphQuad {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
};

struct TextLayoutSettings {
    // Height of one em in layout units, and the raster size its glyphs are drawn at.
    float fontSize = 32.0f;
    int pixelSize = 32;
    TextAlignment anchor = TextAlignment::MiddleCenter;
    // The box the text is placed in; a box of zero size places it about a point.
    Rect box;
    // Break lines at spaces to stay within the box width (needs a box wider than zero).
    bool wrap = false;
    float lineSpacing = 1.0f;
};

// Places UTF-8 text: lines split at '\n' (and at spaces when wrapping), kerning between glyphs,
// every line aligned on its own, the block aligned vertically in the box. Invalid UTF-8 bytes
// show as U+FFFD.
class TextLayout {
public:
    // Replaces `out`; returns the size of the laid-out block.
    static Vector2 Build(Font& font, std::string_view text, const TextLayoutSettings& settings,
                         std::vector<GlyphQuad>& out);
    // Decodes one code point at `i` and moves `i` past it.
    static char32_t NextCodepoint(std::string_view text, std::size_t& i);
};

}  // namespace engine
