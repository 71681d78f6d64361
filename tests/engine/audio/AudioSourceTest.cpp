/*
 * Checks playback sample by sample: a source plays a generated clip, game frames or a direct
 * advance make the offline backend mix, and the tests read the last block. Clips of one constant
 * value make the expected output plain, as the level alone tells which sources were heard and at
 * what volume. Clips that must outlast a test are measured in steps of 800 frames, one step for
 * each game frame.
 */
#include "engine/services/Log.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

using audiotest::AudioTestScene;
using audiotest::Constant;
using audiotest::kFramesPerStep;

struct EndCase {
    float pitch;
    int lastPlayingStep;  // the clip ends in the step after this one
};

class SourceEndsWithItsClip : public AudioTestScene,
                              public ::testing::WithParamInterface<EndCase> {};

TEST_P(SourceEndsWithItsClip, StopsPlayingOnTheStepThatReachesTheEnd) {
    // Half a second: 30 steps at pitch 1, 15 at pitch 2.
    auto& source = MakeSource(MakeClip(Constant(0.5f, 30 * kFramesPerStep)));
    source.SetPitch(GetParam().pitch);
    source.Play();
    // At pitch 1, 29 steps use 23200 of the 24000 frames, so the source still plays. The next step
    // uses the last 800 and ends it.
    runtime.RunFrames(GetParam().lastPlayingStep);
    EXPECT_TRUE(source.IsPlaying());
    runtime.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(LastLeft(), 0.5f) << "the step that ends the clip still plays its last frame";
    runtime.RunFrames(1);
    EXPECT_EQ(LastLeft(), 0.0f) << "nothing is heard after the end";
}

INSTANTIATE_TEST_SUITE_P(Pitches, SourceEndsWithItsClip,
                         ::testing::Values(EndCase{1.0f, 29}, EndCase{2.0f, 14}));

TEST_F(AudioTestScene, PitchResamplesBetweenTheClipFrames) {
    // A ramp 0, 0.1, 0.2, ... at half speed gives every second output frame a midpoint.
    auto& source = MakeSource(MakeClip(engine::PcmData::Generate(
        1, audiotest::kRate, 100, [](int frame, int) { return frame * 0.01f; })));
    source.SetPitch(0.5f);
    source.Play();
    // Four output frames are far less than a game frame, so the backend is advanced directly. In
    // stereo they make a block of 8 interleaved samples.
    offline.Advance(4.0 / audiotest::kRate);
    const auto block = offline.LastBlock();
    ASSERT_EQ(block.size(), 8u);
    // At half speed the clip is read at positions 0, 0.5, 1 and 1.5. The clip rises by 0.01 a
    // frame, so position 1.5 gives 0.015.
    const float expected[] = {0.0f, 0.005f, 0.01f, 0.015f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(block[2 * i], expected[i], 1e-6f) << "left, frame " << i;
        EXPECT_NEAR(block[2 * i + 1], expected[i], 1e-6f) << "mono reaches both channels";
    }
}

TEST_F(AudioTestScene, LoopingSourceWrapsAndKeepsPlaying) {
    auto& source = MakeSource(MakeClip(Constant(0.25f, 100)));
    source.SetLoop(true);
    source.Play();
    // Ten steps need 8000 frames from a clip of 100, so it wraps several times within each block.
    runtime.RunFrames(10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(LastLeft(), 0.25f);
}

TEST_F(AudioTestScene, SeveralSourcesOnOneObjectAddUp) {
    auto& clip = MakeClip(Constant(0.25f, 10 * kFramesPerStep));
    auto& a = MakeSource(clip);
    auto& b = MakeSource(clip);
    b.SetVolume(0.5f);
    a.Play();
    b.Play();
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(LastLeft(), 0.25f + 0.125f);
    // With two sources on the object, the search returns the one attached first.
    EXPECT_EQ(object.FindComponent<engine::AudioSource>(), &a);
}

TEST_F(AudioTestScene, LoudMixesAreClampedToFullScale) {
    auto& clip = MakeClip(Constant(0.8f, 10 * kFramesPerStep));
    MakeSource(clip).Play();
    MakeSource(clip).Play();
    runtime.RunFrames(1);
    // The sum would be 1.6.
    EXPECT_EQ(LastLeft(), 1.0f);
}

TEST_F(AudioTestScene, StopAndAChangeOfClipEndTheSound) {
    auto& clip = MakeClip(Constant(0.5f, 10 * kFramesPerStep));
    auto& source = MakeSource(clip);
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    // A new clip does not take over the playing: the source stops and needs another call to play.
    source.SetClip(&MakeClip(Constant(0.1f, 10)));
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clip, nothing to play";
}

TEST_F(AudioTestScene, DisablingStopsAndPlayOnADisabledSourceIsAWarning) {
    engine::ScopedLogCapture log;
    auto& source = MakeSource(MakeClip(Constant(0.5f, 10 * kFramesPerStep)));
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Exactly one: the refused play warns, while disabling a playing source does not.
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(AudioTestScene, SourceMadeWhileItsSceneIsBuiltPlaysOnceEnabled) {
    auto& clip = MakeClip(Constant(0.5f, 10 * kFramesPerStep));
    engine::AudioSource* source = nullptr;
    runtime.GetScenes().Register("s", [&](engine::Scene&) {
        source = &engine::SceneObject::Create("built").Attach<engine::AudioSource>();
        source->SetClip(&clip);
        // Asked for while the scene is still being built. The request must be kept until the
        // source is enabled, not refused as it is for a disabled source.
        source->Play();
    });
    runtime.GetScenes().Load("s");
    runtime.RunFrames(1);
    // Stops here if the builder never ran, before the pointer is used.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(LastLeft(), 0.5f);
}

TEST_F(AudioTestScene, ClearingADestroyedClipStopsTheSound) {
    auto& clip = MakeClip(Constant(0.5f, 10 * kFramesPerStep));
    auto& source = MakeSource(clip);
    source.Play();
    engine::Destroy(clip);
    // The source still had the destroyed clip set, so clearing it has to count as a change and
    // stop the sound.
    source.SetClip(nullptr);
    runtime.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(LastLeft(), 0.0f);
}

TEST_F(AudioTestScene, DestroyedSourceFallsSilent) {
    auto& source = MakeSource(MakeClip(Constant(0.5f, 10 * kFramesPerStep)));
    source.Play();
    engine::Destroy(source);
    runtime.RunFrames(1);
    EXPECT_EQ(LastLeft(), 0.0f);
}

TEST_F(AudioTestScene, VolumeAndPitchAreKeptInRange) {
    auto& source = MakeSource(MakeClip(Constant(0.5f, 10)));
    // Volume is held between 0 and 1, and a negative pitch becomes 0, so a clip cannot run
    // backwards.
    source.SetVolume(3.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
    source.SetPitch(-2.0f);
    EXPECT_EQ(source.Pitch(), 0.0f);
}

}  // namespace
