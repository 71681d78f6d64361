/*
 * Drives the player through a whole runtime: a raised event takes a source on the player's object
 * and starts a clip on it, and a later frame step of the player takes the source back once it is
 * silent or cancelled. The order within a frame decides the counts used here. The player's step
 * comes before sound is mixed at the end of the frame, so a sound that ends in one frame is
 * noticed in the next. Cancels likewise have no effect until that step. The last test checks that
 * this cycle settles down to making no allocations.
 */
#include "framework/audio/DefaultAudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/BuildScope.h"
#include "framework/audio/AudioCanceller.h"
#include "tests/framework/audio/AudioScene.h"
#include "tools/alloccount/AllocationCounter.h"

using tarnwick::Runtime::Audio::AudioCanceller;
using tarnwick::Runtime::Audio::AudioCancellerObject;
using tarnwick::Runtime::Audio::AudioEvent;
using tarnwick::Runtime::Audio::AudioEventData;
using tarnwick::Runtime::Audio::DefaultAudioPlayer;

namespace {

using Canceller = AudioEventData::Canceller;

class DefaultAudioPlayerTest : public audioscene::AudioScene {
protected:
    // The short clip is 2 x 800 = 1600 frames and plays for two frame steps; the long one lasts
    // 600 steps, more than any test here runs.
    DefaultAudioPlayerTest()
        : shortClip(MakeClip("short", 2)),
          longClip(MakeClip("long", 600)),
          pop(MakeEvent("pop", {&shortClip})),
          hum(MakeEvent("hum", {&longClip})) {}

    DefaultAudioPlayer& MakePlayer(std::vector<AudioEvent*> events, int maxSources = 10) {
        engine::BuildScope scope;
        auto& player = engine::SceneObject::Create("audio").Attach<DefaultAudioPlayer>();
        for (AudioEvent* event : events) player._events.emplace_back(event);
        player._maxSources = maxSources;
        return player;
    }
    // The player's sources in the order they were made.
    static std::vector<engine::AudioSource*> Sources(const DefaultAudioPlayer& player) {
        std::vector<engine::AudioSource*> sources;
        player.Owner().FindComponents(sources);
        return sources;
    }
    // Raised the way code raises it: with one canceller of its own.
    static void Raise(AudioEvent& event,
                      tarnwick::Runtime::Audio::IAudioEventCanceller* canceller) {
        // The list is gone once Invoke returns, while the canceller must still be found at later
        // steps, so a started sound cannot rely on this vector.
        const std::vector<Canceller> tokens{Canceller(canceller)};
        event.Invoke(tokens);
    }

    engine::AudioClip& shortClip;
    engine::AudioClip& longClip;
    AudioEvent& pop;
    AudioEvent& hum;
};

TEST_F(DefaultAudioPlayerTest, ARaisedEventPlaysOnASourceOfThePlayerThroughItsMixerGroup) {
    auto& mixer = runtime.Assets().Create<engine::AudioMixer>("mixer");
    engine::MixerGroup& effects = mixer.AddGroup("effects");
    pop._invokeData._mixerGroup = &effects;
    DefaultAudioPlayer& player = MakePlayer({&pop, &hum});
    pop.Invoke();
    const auto sources = Sources(player);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[0]->Clip().Is(&shortClip));
    EXPECT_TRUE(sources[0]->OutputGroup().Is(&effects));
    hum.Invoke();
    ASSERT_EQ(Sources(player).size(), 2u);
    EXPECT_FALSE(Sources(player)[1]->OutputGroup()) << "no group: not routed";
    EXPECT_EQ(player.HandedOutCount(), 2);
}

TEST_F(DefaultAudioPlayerTest, UnlistedEventsAndInactivePlayersPlayNothing) {
    DefaultAudioPlayer& player = MakePlayer({&pop});
    hum.Invoke();
    EXPECT_EQ(player.SourceCount(), 0);
    // Disabling unbinds the player from its events and enabling binds it again. A second binding
    // left behind would raise the count to 2 with a single pop.
    player.SetEnabled(false);
    pop.Invoke();
    EXPECT_EQ(player.SourceCount(), 0);
    player.SetEnabled(true);
    pop.Invoke();
    EXPECT_EQ(player.HandedOutCount(), 1) << "bound again once, not twice";
}

TEST_F(DefaultAudioPlayerTest, AFinishedSoundsSourceIsTakenBackAtTheNextFrameStep) {
    DefaultAudioPlayer& player = MakePlayer({&pop});
    pop.Invoke();
    engine::AudioSource& source = *Sources(player)[0];
    // The clip runs out when the second frame is mixed, after the player's step of that frame, so
    // the source still counts as handed out. The step of the third frame takes it back and clears
    // the clip.
    runtime.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying()) << "a two-step clip ends in the second frame";
    EXPECT_EQ(player.HandedOutCount(), 1);
    runtime.RunFrames(1);
    EXPECT_EQ(player.HandedOutCount(), 0);
    EXPECT_FALSE(source.Clip()) << "an idle source holds no clip";
    pop.Invoke();
    EXPECT_EQ(player.SourceCount(), 1) << "the idle source is reused";
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(DefaultAudioPlayerTest, TheSourceThatBecameIdleLastIsReusedFirst) {
    DefaultAudioPlayer& player = MakePlayer({&pop, &hum});
    pop.Invoke();
    pop.Invoke();
    const auto sources = Sources(player);
    runtime.RunFrames(3);
    ASSERT_EQ(player.HandedOutCount(), 0);
    // Taken back newest first, so the first source made is the last to become idle.
    hum.Invoke();
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
}

TEST_F(DefaultAudioPlayerTest, BeyondItsSourcesTheNewestSoundGivesWay) {
    DefaultAudioPlayer& player = MakePlayer({&pop, &hum});
    // Ten hums use up the default maximum of 10, so the pop goes to the newest of them,
    // sources[9], and the nine older ones keep their clip.
    for (int i = 0; i < 10; ++i) hum.Invoke();
    pop.Invoke();
    const auto sources = Sources(player);
    ASSERT_EQ(sources.size(), 10u);
    EXPECT_TRUE(sources[9]->Clip().Is(&shortClip)) << "the tenth sound was replaced";
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(sources[i]->Clip().Is(&longClip)) << i;
    EXPECT_EQ(player.HandedOutCount(), 10);
}

TEST_F(DefaultAudioPlayerTest, FewerThanOneSourceCountsAsOne) {
    DefaultAudioPlayer& player = MakePlayer({&pop, &hum}, 0);
    hum.Invoke();
    pop.Invoke();
    ASSERT_EQ(player.SourceCount(), 1);
    EXPECT_TRUE(Sources(player)[0]->Clip().Is(&shortClip));
}

TEST_F(DefaultAudioPlayerTest, AnEventWithoutClipsHoldsASourceUntilTheNextStep) {
    auto& silent = MakeEvent("silent", {});
    DefaultAudioPlayer& player = MakePlayer({&silent});
    // A source is lent even though there is nothing to play. It never starts, so the next step
    // finds it silent and takes it back.
    silent.Invoke();
    EXPECT_EQ(player.SourceCount(), 1);
    EXPECT_FALSE(Sources(player)[0]->IsPlaying());
    runtime.RunFrames(1);
    EXPECT_EQ(player.HandedOutCount(), 0);
}

TEST_F(DefaultAudioPlayerTest, TakingOverABusySourceStopsItsSoundEvenWhenNothingNewStarts) {
    AudioCanceller humCanceller;
    auto& silent = MakeEvent("silent", {});
    DefaultAudioPlayer& player = MakePlayer({&hum, &silent}, 1);
    Raise(hum, &humCanceller);
    // With one source the silent event takes over the hum's, and the new record no longer carries
    // humCanceller. Left playing, the hum could not be stopped by its own canceller any more.
    silent.Invoke();
    EXPECT_FALSE(Sources(player)[0]->IsPlaying())
        << "the hum does not play on under the silent request's cancellers";
}

// --- cancellers

TEST_F(DefaultAudioPlayerTest, ACancelStopsTheSoundAtTheNextStepAndRestoresTheCanceller) {
    AudioCanceller canceller;
    DefaultAudioPlayer& player = MakePlayer({&hum});
    Raise(hum, &canceller);
    engine::AudioSource& source = *Sources(player)[0];
    runtime.RunFrames(1);
    canceller.Cancel();
    canceller.Cancel();
    EXPECT_TRUE(source.IsPlaying()) << "nothing happens before the player's step";
    runtime.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(canceller.Cancelled()) << "twice is the same as once: restored";
    EXPECT_EQ(player.HandedOutCount(), 0) << "idle in the same step";
}

TEST_F(DefaultAudioPlayerTest, EverySoundStartedWithACancellerStopsAndOthersPlayOn) {
    AudioCanceller shared, other;
    DefaultAudioPlayer& player = MakePlayer({&hum});
    Raise(hum, &shared);
    Raise(hum, &other);
    Raise(hum, &shared);
    const auto sources = Sources(player);
    // The first and third sounds carry shared. Restoring it as soon as one match is stopped would
    // let the other play on, so both must be stopped before it is restored.
    shared.Cancel();
    runtime.RunFrames(1);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_FALSE(sources[2]->IsPlaying()) << "both sounds carrying it stop";
    EXPECT_FALSE(shared.Cancelled());
}

TEST_F(DefaultAudioPlayerTest, AnAuthoredCancellerStopsPlainRaisesButNotCodeCancelledOnes) {
    auto& authored = runtime.Assets().Create<AudioCancellerObject>("engine");
    hum._invokeData._cancellers = {&authored};
    AudioCanceller mine;
    DefaultAudioPlayer& player = MakePlayer({&hum});
    hum.Invoke();
    // The cancellers given with a raise replace the authored ones instead of adding to them, so
    // this second sound does not carry authored.
    Raise(hum, &mine);
    const auto sources = Sources(player);
    authored.Cancel();
    runtime.RunFrames(1);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying()) << "only the given canceller is in force";
}

TEST_F(DefaultAudioPlayerTest, ACancelThatNoSoundCarriesWaitsForTheNextSoundStartedWithIt) {
    AudioCanceller canceller;
    DefaultAudioPlayer& player = MakePlayer({&hum});
    // A canceller is restored only when a handed-out record carries it. With none there the state
    // lasts: the later sound starts, and the first step after that stops it.
    canceller.Cancel();
    runtime.RunFrames(1);
    EXPECT_TRUE(canceller.Cancelled()) << "nothing carried it, so it stays cancelled";
    Raise(hum, &canceller);
    engine::AudioSource& source = *Sources(player)[0];
    EXPECT_TRUE(source.IsPlaying());
    runtime.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(canceller.Cancelled());
}

TEST_F(DefaultAudioPlayerTest, AFinishedSoundsCancellerDoesNotReachTheSourcesNextSound) {
    AudioCanceller first, second;
    DefaultAudioPlayer& player = MakePlayer({&pop, &hum});
    Raise(pop, &first);
    // Three frames: two for the short clip to play out and one to take its source back. The hum
    // then gets the same source with a new record, and first is no longer attached to it.
    runtime.RunFrames(3);
    ASSERT_EQ(player.HandedOutCount(), 0);
    Raise(hum, &second);
    engine::AudioSource& source = *Sources(player)[0];
    ASSERT_EQ(player.SourceCount(), 1) << "the same source plays the next sound";
    first.Cancel();
    runtime.RunFrames(1);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(DefaultAudioPlayerTest, ACancelledSoundsCancellerDoesNotReachTheSourcesNextSound) {
    AudioCanceller first, second;
    DefaultAudioPlayer& player = MakePlayer({&hum});
    Raise(hum, &first);
    first.Cancel();
    runtime.RunFrames(1);
    Raise(hum, &second);
    engine::AudioSource& source = *Sources(player)[0];
    ASSERT_EQ(player.SourceCount(), 1);
    // The step above restored first, so this is a new cancel; it finds no sound, because the
    // source now plays under second.
    first.Cancel();
    runtime.RunFrames(1);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(DefaultAudioPlayerTest, ALaterRaiseDoesNotChangeTheCancellersOfSoundsAlreadyStarted) {
    AudioCanceller first, second;
    DefaultAudioPlayer& player = MakePlayer({&hum});
    Raise(hum, &first);
    Raise(hum, &second);
    const auto sources = Sources(player);
    first.Cancel();
    runtime.RunFrames(1);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());
}

// Owns its canceller, starts its engine sound with it and cancels it on the way out.
class Engine final : public engine::Component {
public:
    engine::Ref<AudioEvent> sound;
    void OnStart() override {
        const std::vector<Canceller> tokens{Canceller(&_canceller)};
        sound->Invoke(tokens);
    }
    // Runs while _canceller still exists. The cancel and the loss of the canceller both come
    // before the player's next step, which treats a gone canceller as cancelled and so stops the
    // sound either way.
    void OnDestruction() override { _canceller.Cancel(); }

private:
    AudioCanceller _canceller;
};

TEST_F(DefaultAudioPlayerTest, AnOwnerThatCancelsOnItsWayOutStopsItsSound) {
    DefaultAudioPlayer& player = MakePlayer({&hum});
    auto& truck = engine::SceneObject::Create("truck").Attach<Engine>();
    truck.sound = &hum;
    // The first frame starts the component, whose OnStart raises the hum; sound has to be set
    // before that because OnStart dereferences it.
    runtime.RunFrames(1);
    engine::AudioSource& source = *Sources(player)[0];
    ASSERT_TRUE(source.IsPlaying());
    engine::Destroy(truck.Owner());
    // Torn down at the end of this frame, with its canceller; heard at the player's next step.
    runtime.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying()) << "its canceller died with it, cancelled";
}

TEST_F(DefaultAudioPlayerTest, ACancellerThatIsGoneCountsAsCancelled) {
    DefaultAudioPlayer& player = MakePlayer({&hum});
    auto canceller = std::make_unique<AudioCanceller>();
    Raise(hum, canceller.get());
    canceller.reset();
    runtime.RunFrames(1);
    EXPECT_FALSE(Sources(player)[0]->IsPlaying());
}

TEST_F(DefaultAudioPlayerTest, SteadyFramesAndRaisesOnIdleSourcesAllocateNothing) {
    AudioCanceller canceller;
    DefaultAudioPlayer& player = MakePlayer({&pop, &hum});
    Raise(hum, &canceller);
    hum.Invoke();
    for (int i = 0; i < 3; ++i) pop.Invoke();
    // Warm-up: two hums and three pops make five sources, and after five frames the pops' three
    // are idle again. The raises in the loop come ten frames apart, twelve in all, and a pop's
    // source is back after three frames, so the idle sources cover them.
    runtime.RunFrames(5);
    ASSERT_EQ(player.HandedOutCount(), 2);

    const std::size_t before = alloccount::Allocations();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 10 == 0) pop.Invoke();
        runtime.RunFrames(1);
    }
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    EXPECT_EQ(player.SourceCount(), 5) << "no source was made after the first ones";
}

}  // namespace
