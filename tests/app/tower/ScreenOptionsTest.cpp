// The options that script the screen: a simulated notch and taps on given frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tower/HostOptions.h"
#include "app/tower/ScreenScript.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"

namespace {

TEST(ScreenOptions, SafeAreaAndTapsAreUnderstood) {
    // Covers both ways of passing a value, as the next argument and after an equals sign, and an
    // option given twice, whose taps are kept in order.
    auto parsed = tower::ParseOptions({"--safe-area", "0,60,0,30", "--tap", "15,0.9,0.05",
                                       "--tap=40,0.5,0.625", "--width=1080", "--height=2340"});
    ASSERT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    ASSERT_TRUE(o.safeArea.has_value());
    // The insets keep the order of the command line: left, top, right, bottom.
    EXPECT_EQ((*o.safeArea)[0], 0);
    EXPECT_EQ((*o.safeArea)[1], 60);
    EXPECT_EQ((*o.safeArea)[2], 0);
    EXPECT_EQ((*o.safeArea)[3], 30);
    ASSERT_EQ(o.taps.size(), 2u);
    EXPECT_EQ(o.taps[0].frame, 15);
    EXPECT_FLOAT_EQ(o.taps[0].x, 0.9f);
    EXPECT_FLOAT_EQ(o.taps[0].y, 0.05f);
    EXPECT_EQ(o.taps[1].frame, 40);
    EXPECT_FLOAT_EQ(o.taps[1].y, 0.625f);
    EXPECT_FALSE(tower::ParseOptions({}).options.safeArea.has_value());
    EXPECT_TRUE(tower::ParseOptions({}).options.taps.empty());
}

TEST(ScreenOptions, BadValuesAreAClearError) {
    // The start of the message for malformed insets; each case adds its own argument and the
    // closing quote.
    const std::string insets =
        "option '--safe-area' needs four whole numbers of at least 0 (left, top, right, bottom), "
        "not '";
    const std::string tap =
        "option '--tap' needs a frame of at least 1 and two fractions from 0 to 1 (frame,x,y), "
        "not '";
    // The size cases depend on the 540 x 960 default. Insets of 270 left and 270 right use up all
    // 540 columns, so nothing remains. 900 and 60 would use up all 960 rows, but a height of 2000
    // leaves 1040, and the order of the options does not matter. Two insets of 2147483647 must be
    // refused as too large, although their sum does not fit a 32-bit int.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--safe-area", "1,2,3"}, insets + "1,2,3'"},
        {{"--safe-area", "1,2,3,4,5"}, insets + "1,2,3,4,5'"},
        {{"--safe-area", "1,,3,4"}, insets + "1,,3,4'"},
        {{"--safe-area", "0,-1,0,0"}, insets + "0,-1,0,0'"},
        {{"--safe-area", "0,a,0,0"}, insets + "0,a,0,0'"},
        {{"--safe-area", "0,80,0,0,"}, insets + "0,80,0,0,'"},
        {{"--safe-area"}, "option '--safe-area' needs a value"},
        {{"--safe-area", "270,0,270,0"},
         "option '--safe-area' leaves nothing of the 540 x 960 screen"},
        {{"--safe-area", "0,900,0,60", "--height", "2000"}, ""},
        {{"--safe-area", "0,2147483647,0,2147483647"},
         "option '--safe-area' leaves nothing of the 540 x 960 screen"},
        {{"--tap", "0,0.5,0.5"}, tap + "0,0.5,0.5'"},
        {{"--tap", "10,1.5,0.5"}, tap + "10,1.5,0.5'"},
        {{"--tap", "10,0.5,-0.1"}, tap + "10,0.5,-0.1'"},
        {{"--tap", "10,nan,0.5"}, tap + "10,nan,0.5'"},
        {{"--tap", "10,0.5"}, tap + "10,0.5'"},
        {{"--tap", "ten,0.5,0.5"}, tap + "ten,0.5,0.5'"},
    };
    // The label is the option's value; for the case with a single argument 1 % 1 is 0, which keeps
    // the index in range and shows the option itself.
    for (const auto& c : cases)
        EXPECT_EQ(tower::ParseOptions(c.args).error, c.error) << c.args[1 % c.args.size()];
}

TEST(ScreenOptions, TheInsetsBecomeTheScreensSafeArea) {
    tower::HostOptions o = tower::ParseOptions({"--safe-area=10,60,20,30"}).options;
    // Applied before the size is set, so the area has to follow the size given afterwards.
    tower::ScreenScript::ApplySafeArea(o);
    engine::Screen::SetSize(540, 960);
    // The rectangle is measured from the bottom left: y is the bottom inset of 30, the width is
    // 540 - 10 - 20 = 510 and the height is 960 - 60 - 30 = 870.
    const engine::Rect area = engine::Screen::SafeArea();
    EXPECT_FLOAT_EQ(area.x, 10.0f);
    EXPECT_FLOAT_EQ(area.y, 30.0f);
    EXPECT_FLOAT_EQ(area.width, 510.0f);
    EXPECT_FLOAT_EQ(area.height, 870.0f);
    // Options without insets must give the full screen back. This also keeps the insets from
    // reaching later tests, as the screen's state is shared by the whole process.
    tower::ScreenScript::ApplySafeArea(tower::HostOptions{});
    EXPECT_FLOAT_EQ(engine::Screen::SafeArea().height, 960.0f);
}

TEST(ScreenOptions, ATapPressesOnItsFrameAndReleasesOnTheNextCountingFromTheTop) {
    engine::ScriptedInputSource source({540, 960});
    // The tap's y counts down from the top while the pointer's y counts up from the bottom: x is
    // 0.25 * 540 = 135 and y is (1 - 0.125) * 960 = 840.
    tower::ScreenScript::ScheduleTaps({{3, 0.25f, 0.125f}}, source);
    engine::InputState state;
    state.screenSize = {540, 960};
    // Sampled one frame early to show that the press does not come before frame 3.
    source.Sample(2, state);
    EXPECT_FALSE(state.pointerDown);
    source.Sample(3, state);
    EXPECT_TRUE(state.pointerDown);
    EXPECT_FLOAT_EQ(state.pointer.x, 135.0f);
    EXPECT_FLOAT_EQ(state.pointer.y, 840.0f);
    source.Sample(4, state);
    EXPECT_TRUE(state.pointerUp);
    // Once the release on frame 4 is delivered, the tap leaves nothing behind in the source.
    EXPECT_FALSE(source.HasPendingSteps());
}

}  // namespace
