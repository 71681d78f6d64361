/*
 * Runs an audio manager inside a frame-stepped runtime and checks how raised events turn into
 * playing sources. A raise takes a source at once from the pool of the event's mixer group, or
 * from the default pool if it has no group. Finished and cancelled sounds are dealt with later, in
 * the manager's own step, so many tests raise, run a few frames and then look. Sources are
 * components on the pool objects, and the tests find them there in the order they were made.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "framework/audio/AudioCanceller.h"
#include "framework/bootstrap/SOSInitializer.h"
#include "framework/values/ValueObjects.h"
#include "tests/framework/audio/AudioScene.h"
#include "tools/alloccount/AllocationCounter.h"

using tarnwick::Runtime::BoolObject;
using tarnwick::Runtime::EventObject;
using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::Audio::AudioCanceller;
using tarnwick::Runtime::Audio::AudioCancellerObject;
using tarnwick::Runtime::Audio::AudioEvent;
using tarnwick::Runtime::Audio::AudioEventData;
using tarnwick::Runtime::Audio::AudioManager;
using tarnwick::Runtime::Audio::AudioSourcePool;
using tarnwick::Runtime::Singletons::SOSInitializer;

namespace {

using Canceller = AudioEventData::Canceller;

// A mixer with music, effects and interface groups, each exposing its volume; sounds on effects
// ("pop", two steps long; "hum", ten seconds long) and on no group ("tick").
class AudioManagerTest : public audioscene::AudioScene {
protected:
    // Clip lengths are in steps: 600 steps make the ten seconds of the long clip, at 60 steps a
    // second. The event tick gets no mixer group here, so its sounds go to the manager's default
    // pool.
    AudioManagerTest()
        : mixer(runtime.Assets().Create<engine::AudioMixer>("mixer")),
          music(mixer.AddGroup("music")),
          effects(mixer.AddGroup("effects")),
          ui(mixer.AddGroup("ui")),
          shortClip(MakeClip("short", 2)),
          longClip(MakeClip("long", 600)),
          pop(MakeEvent("pop", {&shortClip})),
          hum(MakeEvent("hum", {&longClip})),
          tick(MakeEvent("tick", {&shortClip})) {
        mixer.ExposeVolume("musicVolume", music);
        mixer.ExposeVolume("effectsVolume", effects);
        mixer.ExposeVolume("uiVolume", ui);
        pop._invokeData._mixerGroup = &effects;
        hum._invokeData._mixerGroup = &effects;
    }

    // Only builds the asset; nothing is pooled or bound until it is initialized, so a test can
    // still change groups, events and settings before Run. The ui group is on the mixer but not in
    // the list, which gives tests a group without a pool.
    AudioManager& MakeManager(const char* name = "audio_manager") {
        auto& manager = runtime.Assets().Create<AudioManager>(name);
        manager._mixer = &mixer;
        manager._groups = {&music, &effects};
        manager._events = {&pop, &hum, &tick};
        return manager;
    }
    // The way a game runs it: listed by an initializer, which also steps it every frame.
    SOSInitializer& Run(AudioManager& manager) {
        // The list of objects to wake is filled while the scope is still open. It closes on
        // return, and callers count on the manager being initialized by then, before any frame has
        // run.
        engine::BuildScope scope;
        auto& initializer = engine::SceneObject::Create("init").Attach<SOSInitializer>();
        initializer._awake = {&manager};
        return initializer;
    }
    AudioManager& Started() {
        AudioManager& manager = MakeManager();
        Run(manager);
        return manager;
    }

    // Gives an empty list for a null object. Only components on the object itself count, not those
    // on its children, so on the audio object this finds the default pool's sources and leaves out
    // the group pools below it.
    static std::vector<engine::AudioSource*> SourcesOn(const engine::SceneObject* object) {
        std::vector<engine::AudioSource*> sources;
        if (object != nullptr) object->FindComponents(sources);
        return sources;
    }
    static const engine::SceneObject* PoolObject(const AudioManager& manager,
                                                 const engine::MixerGroup& group) {
        // Needs a group that has a pool, since SourcePool gives null for one that is not listed.
        return manager.SourcePool(group)->Parent();
    }
    // Raises the event with exactly one canceller. The token list ends with this call while the
    // sound goes on, so a started sound cannot depend on the list itself.
    static void Raise(AudioEvent& event, tarnwick::Runtime::Audio::IAudioEventCanceller* one) {
        const std::vector<Canceller> tokens{Canceller(one)};
        event.Invoke(tokens);
    }
    float Volume(const char* parameter) const {
        // A value outside every range used here, so a lookup that writes nothing cannot pass for a
        // real volume.
        float value = 1234.0f;
        mixer.GetFloat(parameter, value);
        return value;
    }

    engine::ScopedLogCapture log;
    // Members are initialized in the order declared here, so the mixer has to stay above its
    // groups and the clips above the events made from them.
    engine::AudioMixer& mixer;
    engine::MixerGroup& music;
    engine::MixerGroup& effects;
    engine::MixerGroup& ui;
    engine::AudioClip& shortClip;
    engine::AudioClip& longClip;
    AudioEvent& pop;
    AudioEvent& hum;
    AudioEvent& tick;
};

// --- initialization

TEST_F(AudioManagerTest, InitializationMakesAPersistentAudioObjectWithOnePoolPerGroup) {
    AudioManager& manager = Started();
    engine::SceneObject* audio = manager.AudioSourcesParent();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Name(), "audio");
    EXPECT_TRUE(audio->GetScene().IsPersistent());
    // The two children follow the order of the group list. The default pool has no child of its
    // own and puts its sources straight on the audio object.
    ASSERT_EQ(audio->GetTransform().ChildCount(), 2);
    EXPECT_EQ(audio->GetTransform().Child(0).Owner().Name(), "music_pool");
    EXPECT_EQ(audio->GetTransform().Child(1).Owner().Name(), "effects_pool");
    EXPECT_EQ(PoolObject(manager, music), &audio->GetTransform().Child(0).Owner());
    EXPECT_EQ(manager.SourcePool(music)->MixerGroup(), &music);
    EXPECT_EQ(manager.SourcePool(effects)->MaxSize(), 10);
    EXPECT_EQ(manager.SourcePool(ui), nullptr) << "ui is not listed";
    EXPECT_EQ(manager.DefaultSourcePool()->Parent(), audio);
    EXPECT_EQ(manager.DefaultSourcePool()->MixerGroup(), nullptr);
    EXPECT_EQ(manager.DefaultSourcePool()->MaxSize(), 10);
    EXPECT_TRUE(SourcesOn(audio).empty()) << "sources are made on demand";
}

TEST_F(AudioManagerTest, TheDefaultSettingsRecordWritesTheOnValueToEmpty) {
    const AudioManager::Settings defaults;
    EXPECT_EQ(defaults.parameter, "empty");
    EXPECT_EQ(defaults.range, engine::Vector2(-80.0f, 0.0f));
    EXPECT_TRUE(defaults.channelEnabled.Value());
    // A new manager already holds one settings record, aimed at a parameter called "empty".
    // Exposing that name on a spare group makes its effect readable, and the starting -30 differs
    // from both ends of the range, so -80 and 0 can only come from the manager.
    mixer.ExposeVolume("empty", ui);
    ui.SetVolumeDecibels(-30.0f);
    AudioManager& manager = MakeManager();
    ASSERT_EQ(manager._settings.size(), 1u);
    manager._settings[0].channelEnabled = VariableRef<bool>(false);
    Run(manager);
    EXPECT_EQ(Volume("empty"), -80.0f) << "off";
    manager._settings[0].channelEnabled = VariableRef<bool>(true);
    manager.ApplyAllSettings();
    EXPECT_EQ(Volume("empty"), 0.0f) << "on";
}

TEST_F(AudioManagerTest, AChangedSwitchReachesTheMixerOnlyWhenTheSettingsAreRefreshed) {
    auto& musicOn = runtime.Assets().Create<BoolObject>("music_on");
    auto& effectsOn = runtime.Assets().Create<BoolObject>("effects_on");
    auto& refresh = runtime.Assets().Create<EventObject<>>("refresh_audio");
    musicOn.SetValue(true);
    effectsOn.SetValue(true);
    AudioManager& manager = MakeManager();
    manager._refreshSettings = &refresh;
    // Each range holds the volume for off, then for on: effects goes to 3 while its switch is on
    // and to -40 once it is off. The third record names a parameter the mixer does not expose,
    // which has to be passed over without a log line.
    manager._settings = {{VariableRef<bool>::Of(musicOn), "musicVolume", {-80.0f, -6.0f}},
                         {VariableRef<bool>::Of(effectsOn), "effectsVolume", {-40.0f, 3.0f}},
                         {VariableRef<bool>(true), "missing", {-80.0f, 0.0f}}};
    Run(manager);
    EXPECT_EQ(Volume("musicVolume"), -6.0f);
    EXPECT_EQ(Volume("effectsVolume"), 3.0f);
    effectsOn.SetValue(false);
    EXPECT_EQ(Volume("effectsVolume"), 3.0f) << "not by itself";
    refresh.Invoke();
    EXPECT_EQ(Volume("effectsVolume"), -40.0f);
    EXPECT_EQ(Volume("musicVolume"), -6.0f);
    EXPECT_TRUE(log->Lines().empty()) << "an unknown parameter is no error";
}

TEST_F(AudioManagerTest, AGroupListedTwiceFailsTheInitialization) {
    AudioManager& manager = MakeManager();
    manager._groups = {&music, &effects, &effects};
    try {
        // Called directly, with no initializer in between, so that the exception reaches this
        // test.
        manager.Initialize();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "effects (MixerGroup) is listed twice in audio_manager");
    }
}

TEST_F(AudioManagerTest, ASecondManagerNeverMakesItsOwnPools) {
    AudioManager& first = Started();
    AudioManager& second = MakeManager("second_manager");
    Run(second);
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_EQ(second.AudioSourcesParent(), nullptr);
    EXPECT_EQ(runtime.GetScenes().PersistentScene().RootCount(), 1) << "one audio object";
    // Both managers list pop, so a second manager that had bound itself would show up as another
    // sound.
    pop.Invoke();
    EXPECT_EQ(SourcesOn(PoolObject(first, effects)).size(), 1u) << "played once, by the first";
}

// --- playing

TEST_F(AudioManagerTest, ARaisedEventPlaysOnASourceOfItsGroupsPool) {
    AudioManager& manager = Started();
    pop.Invoke();
    const auto effectSources = SourcesOn(PoolObject(manager, effects));
    ASSERT_EQ(effectSources.size(), 1u);
    EXPECT_TRUE(effectSources[0]->IsPlaying());
    EXPECT_TRUE(effectSources[0]->Clip().Is(&shortClip));
    EXPECT_TRUE(effectSources[0]->OutputGroup().Is(&effects));
    EXPECT_TRUE(SourcesOn(PoolObject(manager, music)).empty());
    tick.Invoke();
    const auto defaultSources = SourcesOn(manager.AudioSourcesParent());
    // One source is found here although the effects pool below already has one, which shows that
    // tick did not share it.
    ASSERT_EQ(defaultSources.size(), 1u);
    EXPECT_FALSE(defaultSources[0]->OutputGroup()) << "no group: not routed";
    EXPECT_TRUE(defaultSources[0]->IsPlaying());
}

TEST_F(AudioManagerTest, AnEventOfAGroupWithoutAPoolIsAnErrorAndTakesNoSource) {
    auto& click = MakeEvent("click", {&shortClip});
    click._invokeData._mixerGroup = &ui;
    AudioManager& manager = MakeManager();
    // Added before Run so that the initialization finds the event in the list. Without that, the
    // raise would be ignored silently, as for an unlisted event, and no error would be logged.
    manager._events.emplace_back(&click);
    Run(manager);
    click.Invoke();
    EXPECT_EQ(log->Lines(), (std::vector<engine::LogLine>{
                                {engine::LogLevel::Error,
                                 "MixerGroup ui (MixerGroup) not assigned in audio_manager"}}));
    EXPECT_TRUE(manager.DefaultSourcePool()->HandedOut().empty());
    EXPECT_TRUE(manager.SourcePool(effects)->HandedOut().empty());
    EXPECT_TRUE(SourcesOn(manager.AudioSourcesParent()).empty());
    pop.Invoke();
    EXPECT_EQ(manager.SourcePool(effects)->HandedOut().size(), 1u) << "the manager goes on";
}

TEST_F(AudioManagerTest, UnlistedEventsPlayNothing) {
    AudioManager& manager = Started();
    auto& loose = MakeEvent("loose", {&shortClip});
    loose.Invoke();
    EXPECT_TRUE(SourcesOn(manager.AudioSourcesParent()).empty());
    EXPECT_EQ(manager.DefaultSourcePool()->HandedOut().size(), 0u);
}

TEST_F(AudioManagerTest, ElevenSoundsOnOneGroupInOneFrameReplaceTheTenth) {
    AudioManager& manager = Started();
    // Ten long sounds use up the pool's maximum of 10. The eleventh raise makes no new source but
    // takes over the one handed out last, at index 9, so the count stays at 10.
    for (int i = 0; i < 10; ++i) hum.Invoke();
    pop.Invoke();
    const auto sources = SourcesOn(PoolObject(manager, effects));
    ASSERT_EQ(sources.size(), 10u);
    EXPECT_TRUE(sources[9]->Clip().Is(&shortClip)) << "the tenth sound was replaced";
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(sources[i]->Clip().Is(&longClip)) << i;
    EXPECT_EQ(manager.SourcePool(effects)->HandedOut().size(), 10u);
}

TEST_F(AudioManagerTest, AFinishedSoundsSourceIsIdleAfterTheNextStepAndTheLastIdleIsReusedFirst) {
    AudioManager& manager = Started();
    const AudioSourcePool& pool = *manager.SourcePool(effects);
    pop.Invoke();
    pop.Invoke();
    const auto sources = SourcesOn(PoolObject(manager, effects));
    runtime.RunFrames(2);
    EXPECT_FALSE(sources[0]->IsPlaying()) << "a two-step clip ends in the second frame";
    // The clip ends in the second frame, after that frame's manager step, so both sources still
    // count as handed out. The step of the third frame finds them silent and takes them back.
    EXPECT_EQ(pool.HandedOut().size(), 2u);
    runtime.RunFrames(1);
    EXPECT_TRUE(pool.HandedOut().empty());
    EXPECT_FALSE(sources[0]->Clip()) << "an idle source holds no clip";
    // Taken back from the last down, so the first source made became idle last.
    hum.Invoke();
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
    EXPECT_EQ(SourcesOn(PoolObject(manager, effects)).size(), 2u);
}

TEST_F(AudioManagerTest, AnEventWithoutClipsHoldsASourceUntilTheNextStep) {
    AudioManager& manager = Started();
    pop.SetClips({});
    pop.Invoke();
    const AudioSourcePool& pool = *manager.SourcePool(effects);
    // The source is taken before it is known whether there is a clip to play. As it never starts,
    // the next step treats it like a finished one and moves it to the idle list.
    EXPECT_EQ(pool.HandedOut().size(), 1u);
    EXPECT_FALSE(pool.HandedOut()[0].source->IsPlaying());
    runtime.RunFrames(1);
    EXPECT_TRUE(pool.HandedOut().empty());
    EXPECT_EQ(pool.Idle().size(), 1u);
}

// --- cancellation

TEST_F(AudioManagerTest, ACancelStopsTheSoundAtTheNextStepAndRestoresTheCanceller) {
    AudioManager& manager = Started();
    AudioCanceller canceller;
    Raise(hum, &canceller);
    engine::AudioSource& source = *SourcesOn(PoolObject(manager, effects))[0];
    runtime.RunFrames(1);
    // Cancelling sets a state and does not count, so a second call before the step adds nothing.
    // One step then stops the sound, returns its source to the pool and restores the canceller for
    // further use.
    canceller.Cancel();
    canceller.Cancel();
    EXPECT_TRUE(source.IsPlaying()) << "nothing happens before the manager's step";
    runtime.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(canceller.Cancelled()) << "twice is the same as once: restored";
    EXPECT_TRUE(manager.SourcePool(effects)->HandedOut().empty()) << "idle in the same step";
}

TEST_F(AudioManagerTest, ASoundRaisedWithACancelledCancellerStartsAndStopsAtTheNextStep) {
    AudioManager& manager = Started();
    AudioCanceller canceller;
    canceller.Cancel();
    // A step restores only cancellers that some sound carries. This one is carried by none, so the
    // cancellation waits for the raise below, which still starts the sound and leaves the stopping
    // to the next step.
    runtime.RunFrames(1);
    EXPECT_TRUE(canceller.Cancelled()) << "nothing carried it, so it stays cancelled";
    Raise(hum, &canceller);
    engine::AudioSource& source = *SourcesOn(PoolObject(manager, effects))[0];
    EXPECT_TRUE(source.IsPlaying());
    runtime.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(canceller.Cancelled());
    EXPECT_EQ(manager.SourcePool(effects)->Idle().size(), 1u);
}

TEST_F(AudioManagerTest, OneCancellerStopsItsSoundsInEveryPoolAndOthersPlayOn) {
    AudioManager& manager = Started();
    // With the ten-second clip, tick cannot have ended by itself when the test looks after one
    // frame.
    tick._invokeData._clips = {&longClip};
    AudioCanceller shared, other;
    Raise(hum, &shared);
    Raise(hum, &other);
    Raise(tick, &shared);
    const auto effectSources = SourcesOn(PoolObject(manager, effects));
    const auto defaultSources = SourcesOn(manager.AudioSourcesParent());
    // The shared canceller has sounds in two pools. It may be restored only after both have been
    // walked: restored after the effects pool, it would no longer look cancelled when the default
    // pool is reached, and tick would play on.
    shared.Cancel();
    runtime.RunFrames(1);
    EXPECT_FALSE(effectSources[0]->IsPlaying());
    EXPECT_TRUE(effectSources[1]->IsPlaying());
    EXPECT_FALSE(defaultSources[0]->IsPlaying()) << "the default pool is walked before restoring";
    EXPECT_FALSE(shared.Cancelled());
}

TEST_F(AudioManagerTest, AuthoredCancellersStopPlainRaisesButNotCodeCancelledOnes) {
    AudioManager& manager = Started();
    auto& authored = runtime.Assets().Create<AudioCancellerObject>("engine_sound");
    hum._invokeData._cancellers = {&authored};
    AudioCanceller mine;
    hum.Invoke();
    // Cancellers passed with a raise replace the authored ones and do not add to them, so
    // cancelling the authored one stops the first hum only.
    Raise(hum, &mine);
    const auto sources = SourcesOn(PoolObject(manager, effects));
    authored.Cancel();
    runtime.RunFrames(1);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying()) << "only the given canceller is in force";
}

TEST_F(AudioManagerTest, ALaterRaiseDoesNotChangeTheCancellersOfSoundsAlreadyStarted) {
    AudioManager& manager = Started();
    AudioCanceller first, second;
    Raise(hum, &first);
    // The same event is raised again with another canceller. Each sound has to keep the one it
    // started with; if both read the event's latest, cancelling the first would stop neither.
    Raise(hum, &second);
    const auto sources = SourcesOn(PoolObject(manager, effects));
    first.Cancel();
    runtime.RunFrames(1);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());
}

TEST_F(AudioManagerTest, AFinishedSoundsCancellerDoesNotReachTheSourcesNextSound) {
    AudioManager& manager = Started();
    AudioCanceller first, second;
    Raise(pop, &first);
    // Two frames play the clip out and the third takes the source back, so the next raise reuses
    // it. Its link to the first canceller must be gone by then, or cancelling that one would stop
    // the new sound.
    runtime.RunFrames(3);
    Raise(hum, &second);
    const auto sources = SourcesOn(PoolObject(manager, effects));
    ASSERT_EQ(sources.size(), 1u) << "the same source plays the next sound";
    first.Cancel();
    runtime.RunFrames(1);
    EXPECT_TRUE(sources[0]->IsPlaying());
}

TEST_F(AudioManagerTest, TakingOverABusySourceStopsItsSoundEvenWhenNothingNewStarts) {
    auto& silent = MakeEvent("silent", {});
    silent._invokeData._mixerGroup = &effects;
    AudioManager& manager = MakeManager();
    manager._events.emplace_back(&silent);
    Run(manager);
    for (int i = 0; i < 10; ++i) hum.Invoke();
    // The pool is full, so this takes over the tenth hum's source but has no clip to start on it.
    // The old sound must be stopped on the takeover itself, not as a side effect of starting a new
    // one.
    silent.Invoke();
    const auto sources = SourcesOn(PoolObject(manager, effects));
    ASSERT_EQ(sources.size(), 10u);
    EXPECT_FALSE(sources[9]->IsPlaying()) << "the tenth hum does not play on";
    EXPECT_TRUE(sources[8]->IsPlaying());
}

// Owns its canceller, starts its engine sound with it and cancels it on the way out.
class Truck final : public engine::Component {
public:
    // Has to be set before the truck starts, since OnStart uses it without a check. The test sets
    // it right after attaching, before it runs the first frame.
    engine::Ref<AudioEvent> sound;
    void OnStart() override { Raise(*sound, &_canceller); }
    void OnDestruction() override { _canceller.Cancel(); }

private:
    // The fixture has the same helper, but as a protected member, which a component outside the
    // fixture cannot call.
    static void Raise(AudioEvent& event, AudioCanceller* one) {
        const std::vector<Canceller> tokens{Canceller(one)};
        event.Invoke(tokens);
    }
    // Goes away with the component, right after being cancelled, so the manager's next step has to
    // learn of the cancellation without the canceller still existing.
    AudioCanceller _canceller;
};

TEST_F(AudioManagerTest, AnOwnerThatCancelsOnItsWayOutStopsItsSound) {
    AudioManager& manager = Started();
    auto& truck = engine::SceneObject::Create("truck").Attach<Truck>();
    truck.sound = &hum;
    runtime.RunFrames(1);
    engine::AudioSource& source = *SourcesOn(PoolObject(manager, effects))[0];
    ASSERT_TRUE(source.IsPlaying());
    engine::Destroy(truck.Owner());
    // Torn down at the end of this frame, with its canceller; heard at the manager's next step.
    runtime.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying()) << "its canceller died with it, cancelled";
}

// --- tear-down and steady frames

TEST_F(AudioManagerTest, TearDownUnbindsTheEventsAndLeavesTheSources) {
    auto& refresh = runtime.Assets().Create<EventObject<>>("refresh_audio");
    AudioManager& manager = MakeManager();
    manager._refreshSettings = &refresh;
    manager._settings = {{VariableRef<bool>(true), "musicVolume", {-80.0f, -6.0f}}};
    SOSInitializer& initializer = Run(manager);
    // Leaves one source in the effects pool before tear-down, so the check below can tell a kept
    // source from one that was removed or newly made.
    pop.Invoke();
    runtime.RunFrames(1);
    engine::Destroy(initializer.Owner());
    runtime.RunFrames(1);
    // Set by hand to a value other than the record's -6, so a refresh that still reached the
    // manager would show.
    music.SetVolumeDecibels(-20.0f);
    refresh.Invoke();
    EXPECT_EQ(Volume("musicVolume"), -20.0f) << "no longer bound to the refresh";
    hum.Invoke();
    const auto sources = SourcesOn(PoolObject(manager, effects));
    ASSERT_EQ(sources.size(), 1u) << "the sources stay";
    EXPECT_FALSE(sources[0]->IsPlaying()) << "the hum is no longer played";
    EXPECT_NE(manager.AudioSourcesParent(), nullptr);
    EXPECT_TRUE(manager.Destruct()) << "still the instance";
}

TEST_F(AudioManagerTest, SteadyFramesAndRaisesOnIdleSourcesAllocateNothing) {
    AudioManager& manager = Started();
    AudioCanceller canceller;
    // The warm-up makes every source the measured part needs: two hums and three pops give five on
    // effects, two ticks give two in the default pool. After five frames the short sounds are back
    // in their pools and only the hums remain, one of them with a canceller, so the steps measured
    // below also have a canceller to look at.
    Raise(hum, &canceller);
    hum.Invoke();
    for (int i = 0; i < 3; ++i) pop.Invoke();
    for (int i = 0; i < 2; ++i) tick.Invoke();
    runtime.RunFrames(5);
    ASSERT_EQ(manager.SourcePool(effects)->HandedOut().size(), 2u);

    const std::size_t before = alloccount::Allocations();
    // Pop is raised 12 times and tick 8 times, each with its previous sound long finished, so an
    // idle source is ready each time. The hums have run 125 of their 600 steps at the end and keep
    // their two sources throughout.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 10 == 0) pop.Invoke();
        if (frame % 15 == 0) tick.Invoke();
        runtime.RunFrames(1);
    }
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    EXPECT_EQ(SourcesOn(PoolObject(manager, effects)).size(), 5u) << "no source was made later";
    EXPECT_EQ(SourcesOn(manager.AudioSourcesParent()).size(), 2u);
}

}  // namespace
