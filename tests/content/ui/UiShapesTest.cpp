/*
 * Samples single pixels of the generated discs and rounded rectangles to check their coverage:
 * opaque inside, clear beyond the curve, and partial on the disc's rim. Sprites are also compared
 * by address, which shows that asking again for the same shape returns the same object.
 */
#include "content/ui/UiShapes.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

// Pixels are stored row by row, so the index is y * width + x; the cast makes the product in
// std::size_t instead of int.
int AlphaAt(const engine::Sprite& sprite, int x, int y) {
    const engine::Texture& t = *sprite.GetTexture();
    return t.RawPixels()[static_cast<std::size_t>(y) * t.Width() + x].a;
}

TEST(UiShapes, ADiscIsSolidInsideClearInItsCornersAndSoftOnItsRim) {
    engine::Runtime runtime;
    const engine::Sprite& disc = UiShapes::Disc();
    const int side = disc.GetTexture()->Width();
    ASSERT_EQ(disc.GetTexture()->Height(), side);
    EXPECT_EQ(AlphaAt(disc, side / 2, side / 2), 255);
    EXPECT_EQ(AlphaAt(disc, 0, 0), 0);
    EXPECT_EQ(AlphaAt(disc, side - 1, side - 1), 0);
    // Where the rim crosses the middle row: partly covered, neither hard edge.
    const int rim = AlphaAt(disc, 0, side / 2);
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
    EXPECT_EQ(&UiShapes::Disc(), &disc) << "drawn once a run";
}

TEST(UiShapes, ARoundedRectangleKeepsItsSizeAndRoundsOnlyItsCorners) {
    engine::Runtime runtime;
    // 900 x 600 design units at half a pixel each, corners of 28 pixels.
    const engine::Sprite& card = UiShapes::Rounded({900.0f, 600.0f}, 56.0f);
    ASSERT_EQ(card.GetTexture()->Width(), 450);
    ASSERT_EQ(card.GetTexture()->Height(), 300);
    EXPECT_FLOAT_EQ(card.TextureRect().width, 450.0f);
    // Pixel (3, 3) lies about 35 pixels from the corner circle's centre at (28, 28), beyond the
    // radius of 28, so it is clear.
    for (auto [x, y] : {std::pair{0, 0}, {449, 0}, {0, 299}, {449, 299}, {3, 3}})
        EXPECT_EQ(AlphaAt(card, x, y), 0) << x << "," << y;
    // Pixel (20, 20) is inside the corner square but only about 11 pixels from that centre, so it
    // is solid.
    for (auto [x, y] : {std::pair{225, 0}, {0, 150}, {449, 150}, {225, 299}, {225, 150}, {20, 20}})
        EXPECT_EQ(AlphaAt(card, x, y), 255) << x << "," << y;
    EXPECT_EQ(&UiShapes::Rounded({900.0f, 600.0f}, 56.0f), &card);
    // Same width and radius but another height: the size is part of what tells stored sprites
    // apart.
    EXPECT_NE(&UiShapes::Rounded({900.0f, 300.0f}, 56.0f), &card);
}

TEST(UiShapes, ARadiusLargerThanHalfTheShortSideMakesAPill) {
    engine::Runtime runtime;
    // 200 x 50 pixels: the radius is held to 25, so the ends are half discs.
    const engine::Sprite& pill = UiShapes::Rounded({400.0f, 100.0f}, 500.0f);
    EXPECT_GE(AlphaAt(pill, 0, 25), 250) << "the tip of the round end";
    EXPECT_GE(AlphaAt(pill, 100, 0), 250) << "the straight top edge";
    // The left end's circle is centred at (25, 25): (12, 12) is about 18 pixels away and solid,
    // (5, 5) about 28 and clear. The point (194, 44) mirrors (5, 5) at the opposite corner.
    EXPECT_EQ(AlphaAt(pill, 12, 12), 255);
    EXPECT_EQ(AlphaAt(pill, 5, 5), 0);
    EXPECT_EQ(AlphaAt(pill, 194, 44), 0);
}

}  // namespace
}  // namespace content
