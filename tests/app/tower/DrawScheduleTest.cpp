/*
 * Checks which frames a run draws and which it writes as pictures, given the host's options. A
 * table of cases walks the frames from 1 and compares both lists, and two further tests look at
 * where a run ends. Pictures fall on every tenth frame and on the last one if it is known, and
 * these frames are drawn even when nothing else asks for them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/tower/DrawSchedule.h"

namespace {

struct ScheduleCase {
    const char* what;
    bool headless;
    std::optional<int> frames;
    bool screenshots;
    int renderEvery;
    // The walk's own end, separate from `frames`: it can go past the run's last frame, or bound a
    // run that has none.
    std::int64_t upTo;
    std::vector<std::int64_t> drawn;
    std::vector<std::int64_t> written;
};

class Schedules : public testing::TestWithParam<ScheduleCase> {};

TEST_P(Schedules, DrawAndWriteTheseFrames) {
    const ScheduleCase& c = GetParam();
    tower::HostOptions options;
    options.headless = c.headless;
    options.frames = c.frames;
    // Only setting the directory asks for pictures. Without it, the schedule writes nothing.
    if (c.screenshots) options.screenshotDir = "shots";
    options.renderEvery = c.renderEvery;
    const tower::DrawSchedule schedule(options, c.headless);
    std::vector<std::int64_t> drawn, written;
    for (std::int64_t frame = 1; frame <= c.upTo; ++frame) {
        if (schedule.Draws(frame)) drawn.push_back(frame);
        if (schedule.Writes(frame)) {
            written.push_back(frame);
            // A picture is only ever taken of a frame that was drawn.
            EXPECT_TRUE(schedule.Draws(frame)) << frame;
        }
    }
    EXPECT_EQ(drawn, c.drawn) << c.what;
    EXPECT_EQ(written, c.written) << c.what;
}

// With drawing every 4th frame and 25 frames in all, 4, 8, 12, 16, 20 and 24 come from the
// interval, 10 and 20 from the pictures, and 25 from being last. Frame 20 has both reasons but is
// drawn once. Without pictures the last frame gets no special treatment: the first case draws
// nothing, not even frame 100.
INSTANTIATE_TEST_SUITE_P(
    Host, Schedules,
    testing::Values(
        ScheduleCase{"headless with nothing to look at", true, 100, false, 0, 100, {}, {}},
        ScheduleCase{
            "headless screenshots", true, 35, true, 0, 35, {10, 20, 30, 35}, {10, 20, 30, 35}},
        ScheduleCase{
            "the last frame falls on the tenth", true, 30, true, 0, 30, {10, 20, 30}, {10, 20, 30}},
        ScheduleCase{"every 4th frame, no pictures", true, 12, false, 4, 13, {4, 8, 12}, {}},
        ScheduleCase{"every 4th frame and screenshots",
                     true,
                     25,
                     true,
                     4,
                     25,
                     {4, 8, 10, 12, 16, 20, 24, 25},
                     {10, 20, 25}},
        ScheduleCase{"every frame", true, 5, false, 1, 5, {1, 2, 3, 4, 5}, {}},
        ScheduleCase{
            "a window draws every frame", false, std::nullopt, false, 0, 4, {1, 2, 3, 4}, {}},
        ScheduleCase{"a window with screenshots and no end",
                     false,
                     std::nullopt,
                     true,
                     0,
                     21,
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
                     {10, 20}}));

TEST(Schedules, AHeadlessRunWithoutFramesEndsOnTheDefaultAndWritesIt) {
    tower::HostOptions options;
    options.screenshotDir = "shots";
    // Headless is passed as its own argument, and the schedule must agree with
    // `HeadlessFrameCount` on the default length.
    const tower::DrawSchedule schedule(options, true);
    EXPECT_EQ(schedule.LastFrame(), 600);
    EXPECT_EQ(tower::HeadlessFrameCount(options), 600);
    // 605 is no multiple of ten, so it is written only for being last. 604 has neither reason and
    // isn't even drawn.
    options.frames = 605;
    const tower::DrawSchedule longer(options, true);
    EXPECT_TRUE(longer.Writes(605));
    EXPECT_FALSE(longer.Writes(604));
    EXPECT_FALSE(longer.Draws(604));
}

// A bot's run ends with its level, on a frame nobody knows in advance: the schedule writes every
// tenth frame and knows no last one (the host writes that when the level is over). Frames asked
// for still end the run where they say.
TEST(DrawSchedule, AnAutoplayRunHasNoLastFrameUnlessOneIsAskedFor) {
    tower::HostOptions options;
    options.headless = true;
    options.autoplay = true;
    options.screenshotDir = "shots";
    const tower::DrawSchedule open(options, true);
    // -1 stands for no known last frame. The headless default of 600 must not apply here, or it
    // would cut a long level short.
    EXPECT_EQ(open.LastFrame(), -1);
    EXPECT_FALSE(open.Writes(605));
    EXPECT_TRUE(open.Writes(610));
    options.frames = 45;
    const tower::DrawSchedule capped(options, true);
    EXPECT_EQ(capped.LastFrame(), 45);
    EXPECT_TRUE(capped.Writes(45));
}

}  // namespace
