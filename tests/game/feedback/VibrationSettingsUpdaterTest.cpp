/*
 * Checks that the updater copies a boolean setting into the static haptics service when it is
 * activated and at each change while it stays active. The tests change the setting, then look at
 * the service's enabled flag or at the kinds of haptic that reached a recording device.
 */
#include "game/feedback/VibrationSettingsUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "framework/values/ValueObjects.h"

using engine::HapticKind;
using engine::Haptics;
using game::VibrationSettingsUpdater;
using tarnwick::Runtime::BoolObject;

namespace {

// The service is static, so its flag and backend outlast a test. The constructor starts with
// haptics and setting both on, and the destructor restores the flag and drops the device.
class VibrationSettingsUpdaterTest : public testing::Test {
protected:
    VibrationSettingsUpdaterTest() {
        Haptics::SetBackend(device);
        Haptics::SetEnabled(true);
        state.SetValue(true);
    }
    ~VibrationSettingsUpdaterTest() override {
        Haptics::SetEnabled(true);
        Haptics::SetBackend(nullptr);
    }

    VibrationSettingsUpdater& Make() {
        engine::BuildScope scope;
        auto& updater = engine::SceneObject::Create("vibration").Attach<VibrationSettingsUpdater>();
        updater._state = &state;
        return updater;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingHapticsBackend> device =
        std::make_shared<engine::RecordingHapticsBackend>();
    BoolObject& state = runtime.Assets().Create<BoolObject>("vibration");
};

TEST_F(VibrationSettingsUpdaterTest, ActivationAppliesTheSettingAtOnce) {
    // The setting is off before the updater exists while the service is still on, so only the
    // activation itself can have switched it off.
    state.SetValue(false);
    Make();
    EXPECT_FALSE(Haptics::Enabled());
    Haptics::Play(HapticKind::LightImpact);
    EXPECT_TRUE(device->Played().empty());
}

TEST_F(VibrationSettingsUpdaterTest, ChangesOfTheSettingSwitchHapticsAtOnce) {
    Make();
    EXPECT_TRUE(Haptics::Enabled());
    state.SetValue(false);
    EXPECT_FALSE(Haptics::Enabled());
    // Played while haptics are off, this one must not reach the device, which is why the heavy
    // impact alone is recorded.
    Haptics::Play(HapticKind::MediumImpact);
    state.SetValue(true);
    Haptics::Play(HapticKind::HeavyImpact);
    EXPECT_EQ(device->Played(), std::vector<HapticKind>{HapticKind::HeavyImpact});
}

TEST_F(VibrationSettingsUpdaterTest, ReactivationAppliesTheCurrentValueAgain) {
    VibrationSettingsUpdater& updater = Make();
    updater.SetEnabled(false);
    state.SetValue(false);
    EXPECT_TRUE(Haptics::Enabled()) << "not followed while disabled";
    updater.SetEnabled(true);
    EXPECT_FALSE(Haptics::Enabled());
}

TEST_F(VibrationSettingsUpdaterTest, AfterDeactivationTheSettingNoLongerReachesTheService) {
    VibrationSettingsUpdater& updater = Make();
    // Deactivating the owning object has to unbind the updater just as disabling the component
    // does.
    updater.Owner().SetActive(false);
    state.SetValue(false);
    EXPECT_TRUE(Haptics::Enabled());
    updater.Owner().SetActive(true);
    EXPECT_FALSE(Haptics::Enabled());
    engine::Destroy(updater.Owner());
    // The service is off at this point, so turning the setting on after this frame would show up
    // if the updater were still listening.
    runtime.RunFrames(1);
    state.SetValue(true);
    EXPECT_FALSE(Haptics::Enabled()) << "a destroyed updater is unbound";
}

}  // namespace
