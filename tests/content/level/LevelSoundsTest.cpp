/*
 * Checks the generated level sounds at three stages: the pitch chosen for a seed and variant, the
 * samples synthesized at a pitch, and the clips that tuning hands to the sound events. Pitches and
 * samples are tested through static calls without a runtime, while the tuning test creates one
 * before it asks for the shared events. The same seed has to give the same pitches and the same
 * sequence of clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/level/LevelSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace {

using content::LevelSound;
using content::LevelSounds;

// The order matters: Pitches walks this list, and the pinned values for seed 42 are laid out in
// the same order.
constexpr LevelSound kAll[] = {LevelSound::Bounce, LevelSound::Shatter, LevelSound::GatePositive,
                               LevelSound::GateNegative, LevelSound::TruckStart};

// Gives the variants of one sound next to each other, then those of the next sound. The 15 pinned
// values below are thus five groups of three, and the first three belong to Bounce.
std::vector<float> Pitches(std::int32_t seed) {
    std::vector<float> out;
    for (LevelSound sound : kAll)
        for (int v = 0; v < LevelSounds::kVariants; ++v)
            out.push_back(LevelSounds::Pitch(sound, seed, v));
    return out;
}

TEST(LevelSounds, PitchesVaryALittleAndTheSameForTheSameSeed) {
    const std::vector<float> a = Pitches(42);
    EXPECT_EQ(a, Pitches(42));
    EXPECT_NE(a, Pitches(43));
    for (float p : a) {
        // The small margin lets through a float that lands just beside 0.93 or 1.07 through
        // rounding.
        EXPECT_GE(p, 0.93f - 1e-6f);
        EXPECT_LE(p, 1.07f + 1e-6f);
        // In hundredths.
        EXPECT_NEAR(p * 100.0f, std::round(p * 100.0f), 1e-3f);
    }
    // Seed 42 always sounds like this.
    const std::vector<float> pinned = {0.94f, 0.97f, 0.95f, 1.05f, 1.06f, 1.01f, 0.99f, 1.07f,
                                       1.03f, 1.07f, 0.93f, 0.94f, 1.00f, 1.05f, 0.93f};
    // Stops on a length mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(a.size(), pinned.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_FLOAT_EQ(a[i], pinned[i]) << i;
}

TEST(LevelSounds, EachEffectIsShortAudibleAndWithinRange) {
    for (LevelSound sound : kAll) {
        const engine::PcmData pcm = LevelSounds::Synthesize(sound, 1.0f);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.sampleRate, LevelSounds::kSampleRate);
        EXPECT_GT(pcm.Seconds(), 0.1);
        EXPECT_LT(pcm.Seconds(), 1.5);
        float peak = 0.0f;
        for (float s : pcm.samples) {
            EXPECT_LE(std::fabs(s), 1.0f);
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.1f) << static_cast<int>(sound);
        // Higher is shorter.
        EXPECT_NEAR(LevelSounds::Synthesize(sound, 1.25f).Seconds(), pcm.Seconds() / 1.25, 1e-3);
    }
}

TEST(LevelSounds, TuningGivesEveryEventItsSeedsClipsAndTheSameDrawsForTheSameSeed) {
    engine::Runtime runtime;
    const LevelSounds sounds = LevelSounds::Get();
    // Tunes the events to the seed, then takes twelve clips in a row from the bounce event.
    // Pointers are compared, so equal lists mean the very same clip objects in the same order.
    auto draws = [&](std::int32_t seed) {
        LevelSounds::Tune(sounds, seed);
        std::vector<const engine::AudioClip*> clips;
        for (int i = 0; i < 12; ++i) clips.push_back(sounds.bounce->_invokeData.Clip().Get());
        return clips;
    };
    const auto first = draws(42);
    for (LevelSound sound : kAll) {
        const auto& data = sounds.Event(sound)._invokeData;
        ASSERT_EQ(data._clips.size(), static_cast<std::size_t>(LevelSounds::kVariants));
        for (const auto& clip : data._clips) EXPECT_TRUE(clip);
    }
    // Twelve clips have already been drawn for this seed, so equality also shows that tuning
    // starts the sequence afresh and does not carry on from where it was.
    EXPECT_EQ(first, draws(42));
    // Guards against a draw that is repeatable merely because it returns one clip every time.
    EXPECT_GT(std::set<const engine::AudioClip*>(first.begin(), first.end()).size(), 1u);
    // A clip of one pitch is made once and shared by every seed that plays it.
    EXPECT_EQ(LevelSounds::Get().bounce, sounds.bounce);
}

}  // namespace
