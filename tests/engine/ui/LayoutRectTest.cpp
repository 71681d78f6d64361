#include <gtest/gtest.h>

#include "engine/ui/CanvasScaling.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Corner 0 is the lower left and corner 2 the upper right. Comparing just these two is enough for
// rectangles that are not rotated.
void ExpectCorners(const LayoutRect& rt, Vector2 min, Vector2 max) {
    Vector2 c[4];
    rt.GetScreenCorners(c);
    EXPECT_NEAR(c[0].x, min.x, 1e-3f);
    EXPECT_NEAR(c[0].y, min.y, 1e-3f);
    EXPECT_NEAR(c[2].x, max.x, 1e-3f);
    EXPECT_NEAR(c[2].y, max.y, 1e-3f);
}

class LayoutRectTest : public testing::Test {
protected:
    UiTestScene ui;
};

TEST_F(LayoutRectTest, AnchorOffsetPlacesThePivotRelativeToTheAnchors) {
    struct Case {
        Vector2 lowAnchor, highAnchor, pivot, position, size;
        Vector2 min, max;
    };
    const Case cases[] = {
        // Centred on the screen's centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455}, {320, 505}},
        // Anchored to the top-left corner, pivot at its own top-left.
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 890}, {110, 940}},
        // Stretched over the whole parent with 20 pixels of margin.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {520, 940}},
        // Bottom-right pivot placed 5 pixels in from the bottom-right anchor.
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {505, 5}, {535, 35}},
    };
    auto& rt = ui.Element("e", {0, 0}, {0, 0});
    for (const Case& c : cases) {
        rt.SetAnchors(c.lowAnchor, c.highAnchor);
        rt.SetPivot(c.pivot);
        rt.SetAnchorOffset(c.position);
        rt.SetSizeOffset(c.size);
        ExpectCorners(rt, c.min, c.max);
    }
}

TEST_F(LayoutRectTest, ChildrenFollowTheirParentsRectangleAndScale) {
    auto& parent = ui.Element("parent", {100, 0}, {200, 100});
    auto& child = ui.Element("child", {0, 0}, {0, 0}, &parent.GetTransform());
    child.SetAnchors({0, 0}, {0.5f, 1});
    // The parent covers x 270..470 and y 430..530; the anchors give the child its left half at
    // full height.
    ExpectCorners(child, {270, 430}, {370, 530});
    parent.SetScale({2, 2, 1});
    // Scaled about the parent's pivot (its centre, 370, 480).
    ExpectCorners(child, {170, 380}, {370, 580});
}

TEST_F(LayoutRectTest, ScreenPointsComeBackInTheElementsOwnSpace) {
    auto& rt = ui.Element("e", {100, 50}, {200, 100});
    rt.SetScale({2, 2, 1});
    Vector2 local;
    // The element's centre is (370, 530). An offset of (40, -20) pixels is halved by the scale of
    // 2 to (20, -10).
    ASSERT_TRUE(rt.ScreenToLocalPoint({370 + 40, 530 - 20}, local));
    EXPECT_NEAR(local.x, 20.0f, 1e-4f);
    EXPECT_NEAR(local.y, -10.0f, 1e-4f);
    rt.SetScale({0, 0, 1});
    // A zero scale squeezes the element flat, so no local point can be worked out and the
    // conversion reports failure.
    EXPECT_FALSE(rt.ScreenToLocalPoint({370, 530}, local));
    EXPECT_FALSE(rt.ContainsScreenPoint({370, 530}));
}

TEST_F(LayoutRectTest, SizeWithCurrentAnchorsKeepsTheAnchorsAndSetsTheSize) {
    auto& rt = ui.Element("e", {0, 0}, {0, 0});
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetSizeAlong(RectAxis::Horizontal, 108);
    EXPECT_FLOAT_EQ(rt.GetRect().width, 108.0f);
    // The anchors already span the 540 pixels of the screen's width, so the stored offset is what
    // must be added to reach 108, namely -432.
    EXPECT_FLOAT_EQ(rt.SizeOffset().x, 108.0f - 540.0f);
}

TEST_F(LayoutRectTest, TheScalerScalesTheCanvasToTheReferenceResolution) {
    auto& scaler = ui.canvasObject->Attach<CanvasScaling>();
    EXPECT_FLOAT_EQ(ui.canvas->UiScale(), 1.0f) << "default: one unit per pixel";
    scaler.mode = CanvasScaleMode::FollowScreen;
    scaler.designResolution = {1080, 1920};
    EXPECT_FLOAT_EQ(ui.canvas->UiScale(), 0.5f);
    EXPECT_FLOAT_EQ(ui.canvas->Size().x, 1080.0f);
    auto& rt = ui.Element("e", {0, 0}, {200, 200});
    ExpectCorners(rt, {220, 430}, {320, 530});
    Screen::SetSize(1080, 1080);
    scaler.heightWeight = 0.5f;
    // Width wants 1, height 0.5625: half-way in doublings is their geometric mean.
    EXPECT_NEAR(ui.canvas->UiScale(), 0.75f, 1e-4f);
    Screen::SetSize(540, 960);
}

// Fitting takes the smaller ratio, so the whole reference layout shows on any screen's shape.
TEST_F(LayoutRectTest, FittingTheScreenScalesByTheRatioThatLeavesTheLayoutWhole) {
    auto& scaler = ui.canvasObject->Attach<CanvasScaling>();
    scaler.mode = CanvasScaleMode::FitScreen;
    scaler.designResolution = {1080, 1920};
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f},                 // the reference's shape
        {1920, 1080, 0.5625f},            // landscape: by the height
        {1080, 2400, 1.0f},               // a taller phone: by the width
        {1536, 2048, 2048.0f / 1920.0f},  // a tablet, wider than the reference: by the height
        {0, 0, 1.0f / 1920.0f},           // no screen yet: one pixel's worth, never zero
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(ui.canvas->UiScale(), c.scale, 1e-5f) << c.width << " x " << c.height;
    }
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace engine
