/*
 * Checks the record that describes one sound: its clips, its volume and pitch ranges, and the
 * cancellers in force. Play draws a clip, a volume and a pitch and hands them to a source, while
 * SetCancellers settles which cancellers count for one raise. The authored cancellers are kept
 * apart from those in force, which stay null until SetCancellers is called.
 */
#include "framework/audio/AudioEventData.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "framework/audio/AudioCanceller.h"
#include "tests/framework/audio/AudioScene.h"

using engine::Vector2;
using tarnwick::Runtime::Audio::AudioCanceller;
using tarnwick::Runtime::Audio::AudioCancellerObject;
using tarnwick::Runtime::Audio::AudioEventData;

namespace {

using AudioEventDataTest = audioscene::AudioScene;
using Canceller = AudioEventData::Canceller;

TEST_F(AudioEventDataTest, StartsSilentWithUnitRangesAndNoCancellersInForce) {
    const AudioEventData data;
    EXPECT_EQ(data._volume, Vector2(1, 1));
    EXPECT_EQ(data._pitch, Vector2(1, 1));
    EXPECT_FALSE(data.HasClips());
    EXPECT_FALSE(data.Clip());
    EXPECT_FALSE(data.MixerGroup());
    // Null means never raised, which differs from an empty list, meaning raised without
    // cancellers.
    EXPECT_EQ(data.Cancellers(), nullptr) << "none until the first raise";
    EXPECT_EQ(data.Volume(), 1.0f);
    EXPECT_EQ(data.Pitch(), 1.0f);
}

struct RangeCase {
    Vector2 range;
    float low, high;  // every draw lies within, both ends included (float rounding)
};

// The ranges need no scene, so this suite does without the audio fixture and its runtime.
class RangeDraws : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeDraws, VolumeAndPitchStayWithinTheRange) {
    AudioEventData data;
    data._volume = GetParam().range;
    data._pitch = GetParam().range;
    // Draws are random, so one pass proves little; 200 of them make a value outside the range
    // likely to show.
    for (int i = 0; i < 200; ++i) {
        const float volume = data.Volume(), pitch = data.Pitch();
        EXPECT_GE(volume, GetParam().low);
        EXPECT_LE(volume, GetParam().high);
        EXPECT_GE(pitch, GetParam().low);
        EXPECT_LE(pitch, GetParam().high);
    }
}

// The second case has its ends swapped and must give the same bounds as the first. Equal ends
// leave a single value, and the last case shows that negative values are not clamped to zero.
INSTANTIATE_TEST_SUITE_P(Ranges, RangeDraws,
                         testing::Values(RangeCase{{0.8f, 1.2f}, 0.8f, 1.2f},
                                         RangeCase{{1.2f, 0.8f}, 0.8f, 1.2f},
                                         RangeCase{{0.5f, 0.5f}, 0.5f, 0.5f},
                                         RangeCase{{-1.0f, 0.0f}, -1.0f, 0.0f}));

TEST_F(AudioEventDataTest, ASingleClipIsAlwaysChosenAndSeveralAreAllReached) {
    engine::AudioClip& a = MakeClip("a", 1);
    engine::AudioClip& b = MakeClip("b", 1);
    engine::AudioClip& c = MakeClip("c", 1);
    AudioEventData data;
    data._clips = {&a};
    EXPECT_TRUE(data.HasClips());
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(data.Clip().Is(&a));

    data._clips = {&a, &b, &c};
    std::set<engine::AudioClip*> seen;
    // With three equally likely clips, the chance of missing a given one in 300 draws is
    // (2/3)^300, so this does not fail by bad luck.
    for (int i = 0; i < 300; ++i) seen.insert(data.Clip().Get());
    EXPECT_EQ(seen, (std::set<engine::AudioClip*>{&a, &b, &c}));
}

TEST_F(AudioEventDataTest, PlaySetsClipVolumeAndPitchAndStarts) {
    engine::AudioClip& clip = MakeClip("pop", 10);
    AudioEventData data;
    data._clips = {&clip};
    // Equal ends make the random draw certain, so exact values can be compared below.
    data._volume = {0.25f, 0.25f};
    data._pitch = {1.5f, 1.5f};
    engine::AudioSource& source = MakeSource();
    data.Play(source);
    EXPECT_TRUE(source.Clip().Is(&clip));
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioEventDataTest, WithDefaultRangesTheSourcePlaysAtVolumeAndPitchOne) {
    engine::AudioClip& clip = MakeClip("pop", 10);
    AudioEventData data;
    data._clips = {&clip};
    engine::AudioSource& source = MakeSource();
    // Values left from an earlier use of the source must be overwritten, even though the record
    // only has its defaults.
    source.SetVolume(0.1f);
    source.SetPitch(3.0f);
    data.Play(source);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), 1.0f);
}

TEST_F(AudioEventDataTest, WithoutClipsPlayLeavesTheSourceUntouched) {
    engine::AudioClip& other = MakeClip("other", 10);
    AudioEventData data;
    data._volume = {0.5f, 0.5f};
    engine::AudioSource& source = MakeSource();
    source.SetClip(&other);
    source.SetVolume(0.75f);
    // Without a clip, Play returns before it changes anything: the source keeps its own clip and
    // volume, and the 0.5 is not applied.
    data.Play(source);
    EXPECT_TRUE(source.Clip().Is(&other));
    EXPECT_FLOAT_EQ(source.Volume(), 0.75f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioEventDataTest, ARangeEndThatIsNotANumberPlaysSilently) {
    engine::AudioClip& clip = MakeClip("pop", 10);
    AudioEventData data;
    data._clips = {&clip};
    data._volume = {std::numeric_limits<float>::quiet_NaN(), 1.0f};
    engine::AudioSource& source = MakeSource();
    data.Play(source);
    // NaN equals nothing, not even itself, so this also proves that no NaN reached the source.
    EXPECT_EQ(source.Volume(), 0.0f);
}

TEST_F(AudioEventDataTest, SetClipsReplacesTheClipsWithACopy) {
    engine::AudioClip& a = MakeClip("a", 1);
    engine::AudioClip& b = MakeClip("b", 1);
    AudioEventData data;
    data._clips = {&a};
    std::vector<engine::Ref<engine::AudioClip>> replacement{&b};
    data.SetClips(replacement);
    // Emptying the caller's vector must not empty the record, which holds its own copy.
    replacement.clear();
    ASSERT_EQ(data._clips.size(), 1u);
    EXPECT_TRUE(data.Clip().Is(&b));
    // An empty list is a valid replacement and removes the clips rather than keeping the old ones.
    data.SetClips({});
    EXPECT_FALSE(data.HasClips());
}

TEST_F(AudioEventDataTest, GivenTokensAreExactlyTheCancellersInForce) {
    auto& authored = runtime.Assets().Create<AudioCancellerObject>("authored");
    AudioCanceller mine, yours;
    AudioEventData data;
    data._cancellers = {&authored};
    const std::vector<Canceller> tokens{&mine, &yours};
    data.SetCancellers(tokens);
    ASSERT_NE(data.Cancellers(), nullptr);
    // The given tokens replace the authored canceller instead of joining it: two entries, not
    // three, in the order given.
    ASSERT_EQ(data.Cancellers()->size(), 2u);
    EXPECT_TRUE((*data.Cancellers())[0].Is(&mine));
    EXPECT_TRUE((*data.Cancellers())[1].Is(&yours));
}

TEST_F(AudioEventDataTest, NoTokensPutTheAuthoredCancellersInForce) {
    auto& first = runtime.Assets().Create<AudioCancellerObject>("first");
    auto& second = runtime.Assets().Create<AudioCancellerObject>("second");
    AudioEventData data;
    data._cancellers = {&first, &second};
    // An empty list asks for the authored cancellers, which are then put in force in their own
    // order.
    data.SetCancellers({});
    ASSERT_EQ(data.Cancellers()->size(), 2u);
    EXPECT_TRUE((*data.Cancellers())[0].Is(&first));
    EXPECT_TRUE((*data.Cancellers())[1].Is(&second));

    // With no authored cancellers either, the list in force is empty but not null, so readers can
    // tell that a raise took place.
    data._cancellers.clear();
    data.SetCancellers({});
    ASSERT_NE(data.Cancellers(), nullptr) << "in force after any raise, possibly empty";
    EXPECT_TRUE(data.Cancellers()->empty());
}

TEST_F(AudioEventDataTest, ALaterRaiseLeavesTheEarlierListAsItWas) {
    AudioCanceller first, second;
    AudioEventData data;
    const std::vector<Canceller> one{&first}, other{&second};
    data.SetCancellers(one);
    // Keeps hold of the list itself. The next raise must put a new list in place rather than edit
    // this one, or a listener's cancellers would change under it.
    const auto earlier = data.Cancellers();
    data.SetCancellers(other);
    ASSERT_EQ(earlier->size(), 1u);
    EXPECT_TRUE((*earlier)[0].Is(&first)) << "what the audio manager took along stays";
    EXPECT_TRUE((*data.Cancellers())[0].Is(&second));
}

}  // namespace
