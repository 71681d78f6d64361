/*
 * Checks the fading of the start words by counting frames of 1/60 s and reading the alpha of their
 * opacity group. The fade takes 54 frames each way, so an odd multiple of 54 lands on the faint
 * end, 0.35, and an even one on full.
 */
#include "content/ui/StartPulse.h"

#include <gtest/gtest.h>

#include "content/ui/InterfaceParts.h"
#include "engine/ui/OpacityGroup.h"
#include "tests/content/ui/ScreenKit.h"

namespace content {
namespace {

struct Pulse : testing::ScreenKit {
    Pulse() {
        words = &InterfaceParts::Box(canvas.GetTransform(), "tap_to_play", {0.5f, 0.3f}, {0, 0},
                                     {600, 120});
        StartPulse::Add(*words);
    }
    float Alpha() const { return words->FindComponent<engine::OpacityGroup>()->Alpha(); }
    engine::LayoutRect* words = nullptr;
};

TEST(StartPulse, TheWordsFadeToFaintAndBackWithoutEnd) {
    Pulse p;
    EXPECT_FLOAT_EQ(p.Alpha(), 1.0f);
    // 0.9 s one way is 54 frames.
    p.runtime.RunFrames(27);
    EXPECT_GT(p.Alpha(), 0.35f);
    EXPECT_LT(p.Alpha(), 1.0f);
    p.runtime.RunFrames(27);
    EXPECT_NEAR(p.Alpha(), 0.35f, 0.01f);
    p.runtime.RunFrames(54);
    EXPECT_NEAR(p.Alpha(), 1.0f, 0.01f);
    // With the 108 frames already run this makes 324, which is three breaths of 108.
    p.runtime.RunFrames(54 * 4);
    EXPECT_NEAR(p.Alpha(), 1.0f, 0.01f) << "still breathing after three breaths";
    p.runtime.RunFrames(54);
    EXPECT_NEAR(p.Alpha(), 0.35f, 0.01f);
}

TEST(StartPulse, ShownAgainTheWordsStartOverFromFullAndPulseOnce) {
    Pulse p;
    // Stops part of the way down, at 40 of 54 frames, so a full alpha later can come only from a
    // restart.
    p.runtime.RunFrames(40);
    p.words->Owner().SetActive(false);
    p.runtime.RunFrames(5);
    p.words->Owner().SetActive(true);
    // Read before another frame runs: the reset belongs to the activation itself.
    EXPECT_FLOAT_EQ(p.Alpha(), 1.0f);
    p.runtime.RunFrames(54);
    // A second pulse left running from the first showing would pull it elsewhere.
    EXPECT_NEAR(p.Alpha(), 0.35f, 0.01f);
    p.runtime.RunFrames(54);
    EXPECT_NEAR(p.Alpha(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace content
