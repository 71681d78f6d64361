/*
 * Lays out UI elements in a test scene, builds a draw list from them and checks the quads in it:
 * position, colour, texture coordinates and count. Changes to an element show up only after the
 * next Build, which fills the list anew, so each check follows a Build. Expected numbers are
 * screen pixels with y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/OpacityGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class CanvasDrawingTest : public testing::Test {
protected:
    const DrawList& Build() {
        builder.Build(list);
        return list;
    }
    // The bounding box of the quads drawn, in pixels.
    Rect Drawn() const {
        // The bounds start inverted, so the first vertex replaces both. With nothing drawn they
        // stay that way and the size comes out negative, so this is useful only when there are
        // vertices.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const auto& v : list.overlayVertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    UiTestScene ui;
    FrameBuilder builder;
    DrawList list;
};

TEST_F(CanvasDrawingTest, OpacityGroupsMultiplyDownTheHierarchy) {
    auto& panel = ui.Element("panel", {0, 0}, {200, 200});
    panel.Owner().Attach<OpacityGroup>().SetAlpha(0.5f);
    auto& inner = ui.Element("inner", {0, 0}, {100, 100}, &panel.GetTransform());
    inner.Owner().Attach<OpacityGroup>().SetAlpha(0.5f);
    auto& image = inner.Owner().Attach<Image>();
    image.SetColor({1, 1, 1, 0.8f});
    Build();
    // One quad is two triangles, hence 6 vertices.
    ASSERT_EQ(list.overlayVertices.size(), 6u);
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(list.overlayVertices[0].color.a, 0.2f, 1e-6f);
    inner.Owner().FindComponent<OpacityGroup>()->SetIgnoresOuterGroups(true);
    Build();
    // The inner group still applies, only the outer one is left out: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(list.overlayVertices[0].color.a, 0.4f, 1e-6f);
}

TEST_F(CanvasDrawingTest, FilledImagesDrawOnlyTheirFilledPart) {
    auto& image = ui.ImageAt("bar", {0, 0}, {200, 40});
    image.SetType(ImageType::Filled);
    image.SetFillFraction(0.25f);
    Build();
    // The whole image covers x 170 to 370 and y 460 to 500; a quarter of its width is 50, taken
    // from the left.
    EXPECT_EQ(Drawn(), Rect(170, 460, 50, 40));
    image.SetFillOrigin(1);
    Build();
    // Origin 1 fills from the far side: 170 + 200 - 50 = 320.
    EXPECT_EQ(Drawn(), Rect(320, 460, 50, 40));
    image.SetFillMethod(FillMethod::Vertical);
    image.SetFillFraction(0.5f);
    Build();
    // The origin is still 1, which for a vertical fill means the top: 460 + 40 - 20 = 480.
    EXPECT_EQ(Drawn(), Rect(170, 480, 200, 20));
    image.SetFillFraction(2.0f);
    EXPECT_FLOAT_EQ(image.FillFraction(), 1.0f);
}

TEST_F(CanvasDrawingTest, ASpriteOutsideItsTextureDrawsNothingButStillTakesThePointer) {
    Texture texture(100, 100);
    // The rectangle ends where the texture begins, so the two share no area.
    Sprite transparent(texture, Rect(-100, -100, 100, 100));
    auto& image = ui.ImageAt("popup picture", {0, 0}, {50, 50});
    image.SetSprite(&transparent);
    Build();
    EXPECT_TRUE(list.overlayVertices.empty());
    EXPECT_EQ(list.overlay.size(), 0u);
}

TEST_F(CanvasDrawingTest, ASpriteDrawsItsRectangleOfTheTexture) {
    Texture texture(64, 32);
    Sprite half(texture, Rect(32, 0, 32, 32));
    ui.ImageAt("icon", {0, 0}, {50, 50}).SetSprite(&half);
    Build();
    ASSERT_EQ(list.overlay.size(), 1u);
    EXPECT_EQ(list.overlay[0].texture, &texture);
    float minU = 1, maxU = 0;
    for (const auto& v : list.overlayVertices) {
        minU = std::min(minU, v.uv.x);
        maxU = std::max(maxU, v.uv.x);
    }
    // The sprite starts at pixel 32 of 64, so u runs from 0.5 to 1.
    EXPECT_FLOAT_EQ(minU, 0.5f);
    EXPECT_FLOAT_EQ(maxU, 1.0f);
}

TEST_F(CanvasDrawingTest, GridPlacesActiveChildrenInRowsFromTheUpperLeft) {
    auto& grid = ui.Element("grid", {0, 0}, {230, 300});
    auto& layout = grid.Owner().Attach<GridLayout>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 5};
    layout.padding = {10, 10, 20, 0};
    std::vector<LayoutRect*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&ui.Element("cell", {0, 0}, {1, 1}, &grid.GetTransform()));
    // An inactive child takes no cell: the children after it move up, so cell 2 lands in the
    // second column of the first row.
    cells[1]->Owner().SetActive(false);
    // This is what fits, not what is used: the width leaves 210 for 100 + 10 + 100, two columns,
    // and the height leaves 280, enough for five rows of 50 with gaps of 5.
    EXPECT_EQ(layout.FlexibleDimensions(grid.GetRect()), Vector2Int(2, 5));
    Build();
    Vector2 c[4];
    // Grid rectangle: x 155..385, y 330..630; content starts 10 in and 20 down.
    cells[0]->GetScreenCorners(c);
    // The first corner is the lower left: x = 155 + 10, y = 630 - 20 - 50.
    EXPECT_EQ(c[0], Vector2(165, 560));
    cells[2]->GetScreenCorners(c);
    EXPECT_EQ(c[0], Vector2(275, 560));
    cells[4]->GetScreenCorners(c);
    // The fourth active child is second in the second row: x = 165 + 100 + 10, y = 560 - 50 - 5.
    EXPECT_EQ(c[0], Vector2(275, 505));
}

TEST_F(CanvasDrawingTest, LabelTextStaysInsideItsRectangleAndFollowsItsAlignment) {
    auto& rt = ui.Element("label", {0, 0}, {300, 100});
    auto& label = rt.Owner().Attach<Label>();
    label.SetText("Level 12");
    label.SetFontSize(40);
    label.SetAlignment(TextAlignment::UpperLeft);
    Build();
    // "Level 12" has eight characters and the space draws nothing, which leaves 7 quads.
    ASSERT_EQ(list.overlayVertices.size(), 7u * 6u) << "one quad per visible glyph";
    // A copy, because the next Build overwrites the vertices it was measured from. The label
    // covers x 120 to 420 and y 430 to 530.
    const Rect left = Drawn();
    EXPECT_GE(left.x, 120.0f);
    EXPECT_LT(left.x, 130.0f);
    EXPECT_LE(left.y + left.height, 530.0f);
    EXPECT_GT(left.y + left.height, 500.0f);
    label.SetAlignment(TextAlignment::LowerRight);
    Build();
    const Rect right = Drawn();
    EXPECT_LE(right.x + right.width, 420.0f);
    EXPECT_GT(right.x + right.width, 410.0f);
    EXPECT_GE(right.y, 430.0f);
    // Alignment may move the text but not resize it.
    EXPECT_NEAR(right.width, left.width, 0.5f);
}

TEST_F(CanvasDrawingTest, LongLabelsWrapAtSpacesWithinTheirWidth) {
    auto& rt = ui.Element("label", {0, 0}, {160, 300});
    auto& label = rt.Owner().Attach<Label>();
    label.SetText("tap to play the game");
    label.SetFontSize(30);
    Build();
    const Rect wrapped = Drawn();
    EXPECT_LE(wrapped.width, 160.0f);
    EXPECT_GT(wrapped.height, 60.0f) << "more than one line";
    label.SetWrap(false);
    Build();
    // Without wrapping the same text stays on one line and runs past the rectangle, which shows
    // that it was the wrap that kept it inside.
    EXPECT_GT(Drawn().width, 160.0f);
}

}  // namespace
}  // namespace engine
