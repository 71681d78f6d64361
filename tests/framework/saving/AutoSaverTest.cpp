/*
 * Steps a simulated runtime and counts the saves an AutoSaver announces through onBeforeAutoSave.
 * The helper attaches a saver to a new object, applies the settings and hooks up a counter, by
 * default the fixture's own. The tests then advance game time or send focus, pause and quit events
 * and compare the count after each stage.
 */
#include "framework/saving/AutoSaver.h"

#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

using tarnwick::Runtime::GameData::Saving::AutoSaver;
using tarnwick::Runtime::GameData::Saving::AutosavingSettings;

class AutoSaverTest : public testing::Test {
protected:
    AutoSaverTest() { runtime.SetLongestStepSeconds(1.0f); }

    AutoSaver& Make(const AutosavingSettings& settings) { return Make(settings, saves); }
    AutoSaver& Make(const AutosavingSettings& settings, int& counter) {
        AutoSaver& saver = engine::SceneObject::Create("autosaver").Attach<AutoSaver>();
        saver.Initialize(settings);
        // The counter is captured by reference, so a counter passed in must live as long as the
        // saver can still announce saves.
        saver.onBeforeAutoSave.Add(
            engine::Delegate<void()>::Lambda(&counter, [&counter] { ++counter; }));
        return saver;
    }

    engine::Runtime runtime;
    int saves = 0;
};

TEST_F(AutoSaverTest, TimedSavesComeEveryIntervalOfGameTime) {
    // The default interval is 120 seconds: 119 steps of one second save nothing and the 120th
    // saves. Counting then starts from zero, so the second save comes at 240.
    Make(AutosavingSettings{});
    for (int frame = 1; frame <= 119; ++frame) runtime.Step(1.0f);
    EXPECT_EQ(saves, 0);
    runtime.Step(1.0f);
    EXPECT_EQ(saves, 1);
    for (int frame = 1; frame <= 119; ++frame) runtime.Step(1.0f);
    EXPECT_EQ(saves, 1);
    runtime.Step(1.0f);
    EXPECT_EQ(saves, 2);
}

TEST_F(AutoSaverTest, OneSaveAFrameAndTheTimePastTheIntervalIsDropped) {
    AutosavingSettings settings;
    settings.autosaveInterval = tarnwick::Extensions::Types::Optional<float>(0.5f);
    AutoSaver& saver = Make(settings);
    runtime.Step(1.0f);  // two intervals in one frame
    EXPECT_EQ(saves, 1);
    // One second covers the 0.5 interval twice, but a single save is made and the remaining 0.5 is
    // not carried over. Two further steps of 0.25 are therefore needed for the next save.
    EXPECT_EQ(saver._timePassed, 0.0f);
    runtime.Step(0.25f);
    EXPECT_EQ(saves, 1);
    runtime.Step(0.25f);
    EXPECT_EQ(saves, 2);
}

TEST_F(AutoSaverTest, GameTimeIsScaled) {
    AutosavingSettings settings;
    settings.autosaveInterval = tarnwick::Extensions::Types::Optional<float>(1.0f);
    Make(settings);
    // At half rate a step of 1.0 adds 0.5 of game time, so the interval of 1.0 is reached on the
    // second step.
    runtime.SetClockRate(0.5f);
    runtime.Step(1.0f);
    EXPECT_EQ(saves, 0);
    runtime.Step(1.0f);
    EXPECT_EQ(saves, 1);
}

TEST_F(AutoSaverTest, ADisabledIntervalNeverSavesOnTime) {
    AutosavingSettings settings;
    settings.autosaveInterval = {};
    AutoSaver& saver = Make(settings);
    for (int frame = 0; frame < 300; ++frame) runtime.Step(1.0f);
    EXPECT_EQ(saves, 0);
    // The timer does not even run without an interval, though 300 seconds would have passed the
    // default twice.
    EXPECT_EQ(saver._timePassed, 0.0f);
}

TEST_F(AutoSaverTest, ApplicationEventsSaveAsTheSettingsSay) {
    struct Case {
        const char* name;
        bool quit, focus, pause;
        // Running totals, not counts per event: with everything on, they read 1, 2, 3.
        int expected[3];  // after losing focus, after pausing, after quitting
    };
    const Case cases[] = {
        {"defaults: only quitting", true, false, false, {0, 0, 1}},
        {"everything", true, true, true, {1, 2, 3}},
        {"nothing", false, false, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        AutosavingSettings settings;
        settings.onApplicationQuit = c.quit;
        settings.onApplicationLooseFocus = c.focus;
        settings.onApplicationPause = c.pause;
        AutoSaver& saver = Make(settings, count);
        // Gaining focus, like the end of a pause below, must not save. Each is sent ahead of its
        // opposite, so a wrong save would push the next total too high.
        runtime.SendApplicationFocus(true);
        runtime.SendApplicationFocus(false);
        EXPECT_EQ(count, c.expected[0]);
        runtime.SendApplicationPause(false);
        runtime.SendApplicationPause(true);
        EXPECT_EQ(count, c.expected[1]);
        runtime.SendApplicationQuit();
        EXPECT_EQ(count, c.expected[2]);
        engine::Destroy(saver.Owner());
    }
}

TEST_F(AutoSaverTest, ItsObjectOutlivesSceneChanges) {
    AutoSaver& saver = Make(AutosavingSettings{});
    EXPECT_EQ(&saver.Owner().GetScene(), &runtime.GetScenes().PersistentScene());
}

}  // namespace
