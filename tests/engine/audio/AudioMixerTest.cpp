/*
 * Plays a constant, looping signal of 0.5 through a mixer group and measures the level that comes
 * out after changes to named volume parameters. Because the input never varies, each expected
 * level is 0.5 times the gains on the path from the group up to the master.
 */
#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

using audiotest::Constant;
using audiotest::kFramesPerStep;

class AudioMixerTest : public audiotest::AudioTestScene {
protected:
    // Looping keeps the one-step clip sounding however many steps a test runs.
    AudioMixerTest() {
        mixer.ExposeVolume("sfxVolume", sfx);
        source.SetOutputGroup(&sfx);
        source.SetLoop(true);
        source.Play();
    }
    float LevelAfterAStep() {
        runtime.RunFrames(1);
        return LastLeft();
    }

    // The order of these members matters, since the group is made from the mixer above it.
    engine::AudioMixer& mixer = runtime.Assets().Create<engine::AudioMixer>("mixer");
    engine::MixerGroup& sfx = mixer.AddGroup("sfx");
    engine::AudioSource& source = MakeSource(MakeClip(Constant(0.5f, kFramesPerStep)));
};

TEST_F(AudioMixerTest, GroupVolumeParameterChangesTheMixedLevel) {
    struct Case {
        float decibels;
        float level;
    };
    // Gain is 10^(dB / 20): -20 dB gives 0.1 and so 0.5 * 0.1 = 0.05, while 6.0206 dB doubles the
    // signal to 1.
    const Case cases[] = {
        {0.0f, 0.5f}, {-6.0206f, 0.25f}, {-20.0f, 0.05f}, {-80.0f, 0.0f}, {6.0206f, 1.0f}};
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer.SetFloat("sfxVolume", c.decibels));
        EXPECT_NEAR(LevelAfterAStep(), c.level, 1e-4f) << c.decibels << " dB";
    }
}

TEST_F(AudioMixerTest, UnknownParameterAnswersFalseAndChangesNothing) {
    EXPECT_FALSE(mixer.SetFloat("musicVolume", -80.0f));
    float value = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("musicVolume", value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(LevelAfterAStep(), 0.5f);
}

TEST_F(AudioMixerTest, ParameterReadsBackClampedToTheVolumeRange) {
    mixer.SetFloat("sfxVolume", -200.0f);
    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("sfxVolume", value));
    // The value is held to the range when it is set, so reading gives the lower limit and not
    // -200.
    EXPECT_EQ(value, engine::MixerGroup::kMinDecibels);
    EXPECT_FALSE(mixer.ExposeVolume("sfxVolume", mixer.Master())) << "one name, one parameter";
}

TEST_F(AudioMixerTest, AncestorVolumesMultiply) {
    mixer.ExposeVolume("master", mixer.Master());
    mixer.SetFloat("master", -6.0206f);
    mixer.SetFloat("sfxVolume", -6.0206f);
    // Two halvings, one in the group and one in its parent: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(LevelAfterAStep(), 0.125f, 1e-4f);
}

TEST_F(AudioMixerTest, SourceWithoutAGroupBypassesTheMixer) {
    mixer.SetFloat("sfxVolume", -80.0f);
    // Without a group the full 0.5 comes through, although the group it left is turned right down.
    source.SetOutputGroup(nullptr);
    EXPECT_FLOAT_EQ(LevelAfterAStep(), 0.5f);
}

TEST_F(AudioMixerTest, GroupsHaveUniqueNamesAndATextForm) {
    EXPECT_EQ(mixer.FindGroup("sfx"), &sfx);
    EXPECT_EQ(sfx.Parent(), &mixer.Master());
    EXPECT_EQ(sfx.ToString(), "sfx (MixerGroup)");
    EXPECT_THROW(mixer.AddGroup("sfx"), std::invalid_argument);
    auto& other = runtime.Assets().Create<engine::AudioMixer>("other");
    // The parent has to belong to the same mixer, so another mixer's master is refused.
    EXPECT_THROW(mixer.AddGroup("x", &other.Master()), std::invalid_argument);
}

}  // namespace
