/*
 * Checks UTF-8 decoding and the placing of glyph quads. Layout writes into a list owned by the
 * caller, which the tests reuse from one call to the next, and returns the size of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    // The loop has no step of its own: NextCodepoint must move i forward even on invalid bytes, or
    // this would never end.
    for (std::size_t i = 0; i < text.size();) out.push_back(TextLayout::NextCodepoint(text, i));
    return out;
}

TEST(TextLayout, DecodesUtf8AndReplacesWhatIsNotValid) {
    EXPECT_EQ(Decode("x2"), (std::vector<char32_t>{U'x', U'2'}));
    EXPECT_EQ(Decode("\xC3\x97\xE2\x82\xAC"), (std::vector<char32_t>{U'\u00D7', U'\u20AC'}));
    EXPECT_EQ(Decode("\xF0\x9F\x8E\x89"), (std::vector<char32_t>{U'\U0001F389'}));
    // A lone continuation byte, a cut-off sequence, an overlong slash and a surrogate.
    EXPECT_EQ(Decode("\x80"), (std::vector<char32_t>{0xFFFD}));
    // Two bytes give one replacement character, as a malformed sequence is consumed as a whole and
    // not byte by byte.
    EXPECT_EQ(Decode("\xE2\x82"), (std::vector<char32_t>{0xFFFD}));
    EXPECT_EQ(Decode("\xC0\xAF"), (std::vector<char32_t>{0xFFFD}));
    EXPECT_EQ(Decode("\xED\xA0\x80"), (std::vector<char32_t>{0xFFFD}));
}

class TextLayoutBoxes : public testing::Test {
protected:
    Rect Extent(const std::vector<GlyphQuad>& quads) {
        // The corners start inverted so that the first quad sets both. An empty list would yield a
        // large negative size.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const auto& q : quads) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Font& font = Font::Default();
    std::vector<GlyphQuad> quads;
};

TEST_F(TextLayoutBoxes, PlacesTextAboutAPointOrInsideABox) {
    TextLayoutSettings s;
    s.fontSize = 1.0f;
    s.pixelSize = 48;
    TextLayout::Build(font, "+15", s, quads);
    ASSERT_EQ(quads.size(), 3u);
    const Rect centred = Extent(quads);
    EXPECT_NEAR(centred.Center().x, 0.0f, 0.05f);
    EXPECT_NEAR(centred.Center().y, 0.0f, 0.2f);
    EXPECT_LT(centred.height, 1.0f);

    s.fontSize = 20.0f;
    s.pixelSize = 20;
    s.box = Rect(0, 0, 200, 100);
    s.anchor = TextAlignment::UpperRight;
    TextLayout::Build(font, "+15", s, quads);
    const Rect right = Extent(quads);
    EXPECT_LE(right.x + right.width, 200.0f);
    // Upper right means near the box's far edges, with y growing upwards: within 5 units of 200
    // across and 10 units of 100 up.
    EXPECT_GT(right.x + right.width, 195.0f);
    EXPECT_LE(right.y + right.height, 100.0f);
    EXPECT_GT(right.y + right.height, 90.0f);
}

TEST_F(TextLayoutBoxes, NewlinesStartLinesAndBlanksDrawNothing) {
    TextLayoutSettings s;
    s.fontSize = 10.0f;
    s.pixelSize = 10;
    const Vector2 one = TextLayout::Build(font, "ab", s, quads);
    const Vector2 two = TextLayout::Build(font, "a b\nc", s, quads);
    EXPECT_EQ(quads.size(), 3u);
    EXPECT_NEAR(two.y, one.y * 2.0f, 1e-3f);
    // Build runs before the emptiness check, so this also shows that quads left by the previous
    // call are cleared.
    EXPECT_TRUE(TextLayout::Build(font, "", s, quads).x == 0.0f && quads.empty());
}

}  // namespace
}  // namespace engine
