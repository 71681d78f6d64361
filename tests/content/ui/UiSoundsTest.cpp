/*
 * Checks the synthesized sounds by measuring their samples, not by comparing them with a
 * recording. Peak gives the loudness of a stretch and Crossings stands in for its pitch, so the
 * tests can ask for a fall, a rise or a fade without fixing exact values.
 */
#include "content/ui/UiSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace content {
namespace {

// The largest magnitude in the range from inclusive to exclusive, and 0 for an empty range.
float Peak(const engine::PcmData& pcm, int from, int to) {
    float peak = 0.0f;
    for (int i = from; i < to; ++i) peak = std::max(peak, std::fabs(pcm.samples[i]));
    return peak;
}

// Sign changes per second over a stretch: twice the pitch of a plain tone.
double Crossings(const engine::PcmData& pcm, int from, int to) {
    // Zero counts as positive, so touching zero from above is no change. A tone of 440 Hz gives
    // about 880. The range must not be empty, as its length is the divisor.
    int changes = 0;
    for (int i = from + 1; i < to; ++i)
        changes += (pcm.samples[i - 1] < 0.0f) != (pcm.samples[i] < 0.0f) ? 1 : 0;
    return changes * double(pcm.sampleRate) / (to - from);
}

TEST(UiSounds, TheFailGroansDownwardAndFadesOut) {
    const engine::PcmData fail = UiSounds::SynthesizeFail();
    EXPECT_NEAR(fail.Seconds(), 0.7, 1e-3);
    const int n = fail.Frames();
    EXPECT_LT(Peak(fail, 0, n), 1.0f) << "no clipping";
    EXPECT_GT(Peak(fail, 0, n / 4), 0.2f);
    EXPECT_LT(Peak(fail, n - n / 20, n), Peak(fail, 0, n / 4) * 0.15f);
    EXPECT_GT(Crossings(fail, 0, n / 4), Crossings(fail, n / 2, 3 * n / 4) * 1.2);
}

TEST(UiSounds, TheWinRisesThroughThreeNotes) {
    const engine::PcmData win = UiSounds::SynthesizeWin();
    const int note = static_cast<int>(0.14 * win.sampleRate);
    EXPECT_LT(Peak(win, 0, win.Frames()), 1.0f);
    // Compares the first note with the third, leaving out the opening quarter of each.
    EXPECT_LT(Crossings(win, note / 4, note), Crossings(win, 2 * note + note / 4, 3 * note));
    EXPECT_GT(Peak(win, 2 * note, 3 * note), 0.15f);
}

TEST(UiSounds, TheEventsAreMadeOnceWithTheirClips) {
    engine::Runtime runtime;
    const UiSounds first = UiSounds::Get();
    const UiSounds again = UiSounds::Get();
    // Equal pointers show that the second call returned the same events.
    EXPECT_EQ(first.fail, again.fail);
    EXPECT_EQ(first.win, again.win);
    ASSERT_NE(first.fail, nullptr);
    ASSERT_NE(first.win, nullptr);
    EXPECT_NE(first.fail, first.win);
}

}  // namespace
}  // namespace content
