/*
 * Plays haptics through the static Haptics front end and looks at what arrives behind it. The
 * fixture puts a recorder in place of the device, so most checks need no hardware; the pulse table
 * is asked directly, and one test takes whatever backend the machine offers. Backend and on/off
 * switch are process-wide and are restored after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Haptics.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/services/SdlHapticsBackend.h"

namespace {

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() {
        engine::Haptics::SetBackend(recorder);
        engine::Haptics::SetEnabled(true);
    }
    ~HapticsTest() override {
        engine::Haptics::SetBackend(nullptr);
        engine::Haptics::SetEnabled(true);
    }
    // Shared with Haptics, so a test can still read the record after the backend has been
    // replaced. It is initialized before the constructor body hands it over.
    std::shared_ptr<engine::RecordingHapticsBackend> recorder =
        std::make_shared<engine::RecordingHapticsBackend>();
};

TEST_F(HapticsTest, RequestsReachTheDeviceOnlyWhileTheSwitchIsOn) {
    using K = engine::HapticKind;
    engine::Haptics::Play(K::LightImpact);
    engine::Haptics::SetEnabled(false);
    EXPECT_FALSE(engine::Haptics::Enabled());
    engine::Haptics::Play(K::HeavyImpact);
    engine::Haptics::Play(K::Failure);
    EXPECT_EQ(recorder->Played(), std::vector<K>{K::LightImpact}) << "nothing while off";
    engine::Haptics::SetEnabled(true);
    engine::Haptics::Play(K::MediumImpact);
    // The two haptics requested while the switch was off are dropped, not kept for later: turning
    // it on adds nothing until the next Play.
    EXPECT_EQ(recorder->Played(), (std::vector<K>{K::LightImpact, K::MediumImpact}));
}

// A device without a motor records what reached it, but a run of many levels must not keep
// every haptic it ever played: the list holds the latest 256, oldest dropped first.
TEST_F(HapticsTest, TheRecordKeepsTheLatestHapticsOnly) {
    using K = engine::HapticKind;
    for (int i = 0; i < 1000; ++i) engine::Haptics::Play(K::LightImpact);
    engine::Haptics::Play(K::Failure);
    // 1001 haptics were played and 256 are kept, so the first 745 are gone. What remains is 255
    // light impacts and the failure at the end.
    ASSERT_EQ(recorder->Played().size(), 256u);
    EXPECT_EQ(recorder->Played().back(), K::Failure);
    EXPECT_EQ(recorder->Played().front(), K::LightImpact);
}

TEST_F(HapticsTest, EveryKindHasANameAndAPulse) {
    using K = engine::HapticKind;
    const std::pair<K, const char*> kinds[] = {
        {K::LightImpact, "light_impact"},
        {K::MediumImpact, "medium_impact"},
        {K::HeavyImpact, "heavy_impact"},
        {K::Selection, "selection"},
        {K::Success, "success"},
        {K::Warning, "warning"},
        {K::Failure, "failure"},
        {K::Soft, "soft"},
        {K::Rigid, "rigid"},
    };
    for (auto [kind, name] : kinds) {
        EXPECT_STREQ(engine::HapticKindName(kind), name);
        // The pulse is computed without opening a device, so this runs on machines that have no
        // rumble.
        const auto pulse = engine::SdlHapticsBackend::PulseFor(kind);
        EXPECT_GT(pulse.strength, 0.0f) << name;
        EXPECT_LE(pulse.strength, 1.0f) << name;
        EXPECT_GT(pulse.milliseconds, 0u) << name;
    }
    // Guards the order as well as the range: equal strengths for light and heavy would pass the
    // checks above.
    EXPECT_LT(engine::SdlHapticsBackend::PulseFor(K::LightImpact).strength,
              engine::SdlHapticsBackend::PulseFor(K::HeavyImpact).strength);
}

// The default is the device where the machine has rumble, else a recorder; either way the test
// checks the one this machine gets, so it runs everywhere.
TEST_F(HapticsTest, TheDefaultBackendIsTheDeviceWhenThereIsOneElseARecorder) {
    engine::Haptics::SetBackend(nullptr);
    engine::HapticsBackend& backend = engine::Haptics::Backend();
    // Asks the machine the same question the default choice depends on, so the expectation follows
    // the hardware at hand.
    const bool rumble = engine::SdlHapticsBackend::Open() != nullptr;
    EXPECT_EQ(dynamic_cast<engine::SdlHapticsBackend*>(&backend) != nullptr, rumble);
    auto* recording = dynamic_cast<engine::RecordingHapticsBackend*>(&backend);
    EXPECT_EQ(recording != nullptr, !rumble);
    // Runs with either backend; the result can be looked at only on the recorder.
    engine::Haptics::Play(engine::HapticKind::Selection);
    if (recording != nullptr) {
        EXPECT_EQ(recording->Played().size(), 1u);
    }
}

}  // namespace
