/*
 * Checks the bar that shows a level's progress as a filled image. The fixture creates a progress
 * value from 0 to 1, adds a bar bound to it and runs one frame; the tests then set the value, run
 * frames and read the image's fill and colour. The bar eases toward a new value, so a check made
 * too early sees a fill in between.
 */
#include "content/ui/LevelProgressBar.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/content/ui/ScreenKit.h"

namespace content {
namespace {

// The base kit is built first, so its runtime and canvas exist when `progress` is created and the
// bar is added.
struct Bar : testing::ScreenKit {
    Bar() {
        // With this range a value is also the fill fraction it leads to.
        progress.SetMinMax(0.0f, 1.0f);
        bar = &LevelProgressBar::Add(canvas.GetTransform(), progress);
        runtime.RunFrames(1);
    }
    engine::Image& Fill() { return *bar->_graphic; }

    tarnwick::Runtime::FloatObject& progress =
        runtime.Assets().Create<tarnwick::Runtime::FloatObject>("level_progress");
    tarnwick::Runtime::UI::ProgressBar* bar = nullptr;
};

TEST(LevelProgressBar, StartsEmptyAtTheTopCentreOfItsParent) {
    Bar b;
    EXPECT_FLOAT_EQ(b.Fill().FillFraction(), 0.0f);
    const engine::Vector2 centre =
        testing::ScreenKit::CentreOf(*b.bar->FindComponent<engine::LayoutRect>());
    // The bar's top is at 960 - 56 = 904 and half of its 12 pixels of height is 6, so the centre
    // is at 898.
    EXPECT_FLOAT_EQ(centre.x, 270.0f);
    // 112 design units below the top, 24 high, on a half-size screen.
    EXPECT_FLOAT_EQ(centre.y, 960.0f - 56.0f - 6.0f);
}

TEST(LevelProgressBar, EasesTowardTheDepthAndTintsOnTheWay) {
    Bar b;
    b.progress.SetValue(0.5f);
    b.runtime.RunFrames(3);
    EXPECT_GT(b.Fill().FillFraction(), 0.0f);
    // Three frames in, the fill must still be short of 0.5, which rules out a jump.
    EXPECT_LT(b.Fill().FillFraction(), 0.45f);
    b.runtime.RunFrames(30);
    EXPECT_NEAR(b.Fill().FillFraction(), 0.5f, 0.01f);
    const engine::Color tint = b.Fill().GetColor();
    // At half depth the tint is midway between the two end colours, so red is (0.25 + 1.0) / 2 =
    // 0.625.
    EXPECT_NEAR(tint.r, (0.25f + 1.0f) / 2, 0.01f);
    EXPECT_NEAR(tint.g, (0.82f + 0.8f) / 2, 0.01f);
    EXPECT_NEAR(tint.b, (0.86f + 0.25f) / 2, 0.01f);
}

TEST(LevelProgressBar, AFullTowerFillsTheBarAndANewLevelEmptiesIt) {
    Bar b;
    b.progress.SetValue(1.0f);
    b.runtime.RunFrames(40);
    EXPECT_GT(b.Fill().FillFraction(), 0.99f);
    b.progress.SetValue(0.0f);
    b.runtime.RunFrames(40);
    EXPECT_LT(b.Fill().FillFraction(), 0.01f);
}

TEST(LevelProgressBar, AHiddenBarShowsTheDepthAtOnceWhenShownAgain) {
    Bar b;
    b.bar->Owner().SetActive(false);
    b.progress.SetValue(0.75f);
    b.runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(b.Fill().FillFraction(), 0.0f) << "no binding while hidden";
    b.bar->Owner().SetActive(true);
    // The value does not change after the bar is shown, so the bar has to read it on return and
    // not wait for the next change.
    b.runtime.RunFrames(40);
    EXPECT_NEAR(b.Fill().FillFraction(), 0.75f, 0.01f);
}

}  // namespace
}  // namespace content
