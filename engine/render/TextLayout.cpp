/*
 * Turns a string into placed glyph quads in two stages. A Shaper walks the code points with a pen
 * that restarts near x = 0 on each line, adds quads and records each line as a range of them with
 * its width. Build then shifts each line sideways by its own amount and all of them to the first
 * baseline, which has to wait until the widths and the line count are known. Font metrics are in
 * raster pixels, so fontSize / pixelSize scales them.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A half-open range of quads: both ends are equal on a blank line. The width is how far the pen
// travelled, not the extent of visible ink.
struct Line {
    std::size_t firstQuad = 0;
    std::size_t endQuad = 0;
    float width = 0.0f;
};

float HorizontalFactor(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return 0.0f;
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return 0.5f;
        default:
            return 1.0f;
    }
}

float VerticalFactor(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return 1.0f;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            return 0.5f;
        default:
            return 0.0f;
    }
}

// Lays out on one baseline per line at y = 0, -lineHeight, ...; wraps at the last space that
// keeps the line within `maxWidth`.
class Shaper {
public:
    // `lines` is filled from empty; callers keep it, so that a relayout reuses its storage.
    Shaper(Font& font, const TextLayoutSettings& s, std::vector<GlyphQuad>& out,
           std::vector<Line>& lines)
        : lines(lines),
          _font(font),
          _s(s),
          _out(out),
          _scale(s.fontSize / static_cast<float>(s.pixelSize)) {
        lines.clear();
        _lineHeight = font.LineHeight(s.pixelSize) * _scale * s.lineSpacing;
    }

    // The final EndLine closes the last line without needing a newline, so empty text still gives
    // one line of zero width and "a\n" gives two lines.
    void Run(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const char32_t c = TextLayout::NextCodepoint(text, i);
            if (c == U'\n') {
                EndLine();
                continue;
            }
            Place(c);
        }
        EndLine();
    }

    std::vector<Line>& lines;
    float lineHeight() const { return _lineHeight; }

private:
    void Place(char32_t c) {
        const Glyph g = _font.GetGlyph(c, _s.pixelSize);
        if (_previous != 0) _penX += _font.Kerning(_previous, c, _s.pixelSize) * _scale;
        _previous = c;
        // A space adds no quad, so _lastSpaceQuad is the index the next glyph will get. The width
        // is taken before this space's advance, which would otherwise push a wrapped line off its
        // alignment.
        if (c == U' ') {
            _lastSpaceQuad = _out.size();
            _widthAtSpace = _penX;
            _penX += g.advance * _scale;
            _afterSpacePen = _penX;
            return;
        }
        GlyphQuad q;
        q.min = {_penX + g.bearing.x * _scale, _baseline + (g.bearing.y - g.size.y) * _scale};
        q.max = {q.min.x + g.size.x * _scale, q.min.y + g.size.y * _scale};
        q.uvMin = {g.uv.x, g.uv.y};
        q.uvMax = {g.uv.x + g.uv.width, g.uv.y + g.uv.height};
        _out.push_back(q);
        _penX += g.advance * _scale;
        // A _lastSpaceQuad of 0 means there is no space to break at, and a space that starts a
        // line does not count either. A word wider than the box therefore runs past its edge.
        if (_s.wrap && _s.box.width > 0.0f && _penX > _s.box.width && _lastSpaceQuad > _lineStart)
            WrapAtSpace();
    }

    // Moves the glyphs after the last space down to a new line.
    void WrapAtSpace() {
        // With a box 100 wide, advances of 15, a space of 10 and no kerning, "aaaa bbbb" overflows
        // at the third b, with the pen at 115. The first line closes at width 60, three b's move
        // left by 70 and the pen returns to 45.
        const float shift = _afterSpacePen;
        lines.push_back({_lineStart, _lastSpaceQuad, _widthAtSpace});
        _baseline -= _lineHeight;
        for (std::size_t k = _lastSpaceQuad; k < _out.size(); ++k) {
            _out[k].min += Vector2(-shift, -_lineHeight);
            _out[k].max += Vector2(-shift, -_lineHeight);
        }
        _penX -= shift;
        _lineStart = _lastSpaceQuad;
        _lastSpaceQuad = 0;
    }

    void EndLine() {
        lines.push_back({_lineStart, _out.size(), _penX});
        _lineStart = _out.size();
        _lastSpaceQuad = 0;
        _penX = 0.0f;
        _previous = 0;
        _baseline -= _lineHeight;
    }

    Font& _font;
    const TextLayoutSettings& _s;
    std::vector<GlyphQuad>& _out;
    float _scale;
    float _lineHeight = 0.0f;
    float _penX = 0.0f;
    float _baseline = 0.0f;
    char32_t _previous = 0;
    std::size_t _lineStart = 0;
    std::size_t _lastSpaceQuad = 0;
    float _widthAtSpace = 0.0f;
    float _afterSpacePen = 0.0f;
};

}  // namespace

// The caller must pass an `i` below text.size(), since the first byte is read unchecked. The lead
// byte sets how many continuation bytes follow, each adding six bits: 0xC3 0xA9 gives (3 << 6) |
// 0x29 = 0xE9.
char32_t TextLayout::NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that does not fit is left unread, so 0xC3 followed by 'A' gives the replacement
        // and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    // Indexed by the continuation count; it catches overlong forms, such as 0xC0 0x80, which would
    // decode to 0.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

Vector2 TextLayout::Build(Font& font, std::string_view text, const TextLayoutSettings& settings,
                          std::vector<GlyphQuad>& out) {
    // A glyph that does not fit makes the atlas start over, which voids the coordinates of the
    // glyphs placed before it: lay out again until one pass sees the same atlas throughout.
    for (;;) {
        out.clear();
        const std::uint64_t generation = font.Atlas().Generation();
        // Layout runs on the main thread only; one line list serves every label there.
        static thread_local std::vector<Line> lines;
        Shaper shaper(font, settings, out, lines);
        shaper.Run(text);
        if (font.Atlas().Generation() != generation) continue;

        const float lineHeight = shaper.lineHeight();
        const float scale = settings.fontSize / static_cast<float>(settings.pixelSize);
        const float ascender = font.Ascender(settings.pixelSize) * scale;
        const float descender = font.Descender(settings.pixelSize) * scale;
        float width = 0.0f;
        for (const Line& l : shaper.lines) width = std::max(width, l.width);
        const float height = lineHeight * static_cast<float>(shaper.lines.size());
        const Rect& box = settings.box;
        const float h = HorizontalFactor(settings.anchor), v = VerticalFactor(settings.anchor);
        // Upper anchors put the block's top on the box's top, lower ones its bottom on the box's
        // bottom, middle ones its centre on the box's centre.
        const float blockTop = box.y + box.height * v + height * (1.0f - v);
        // Spare line height is split evenly above and below the glyphs. With a line height of 40,
        // an ascender of 28 and a descender of -8, the gap is 4 and the first baseline lies 30
        // below the block's top.
        const float gap = lineHeight - (ascender - descender);
        const float firstBaseline = blockTop - ascender - gap * 0.5f;
        for (const Line& l : shaper.lines) {
            const float dx = box.x + (box.width - l.width) * h;
            for (std::size_t k = l.firstQuad; k < l.endQuad; ++k) {
                out[k].min += Vector2(dx, firstBaseline);
                out[k].max += Vector2(dx, firstBaseline);
            }
        }
        font.Atlas().Flush();
        return {width, height};
    }
}

}  // namespace engine
