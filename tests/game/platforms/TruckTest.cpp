/*
 * Follows a truck from its start call to driving off: trails and sound come at once, motion comes
 * after a delay, cargo rides along and the sound ends with the truck. Tests take the scene from
 * the shared finish kit, call MoveForward and count frames to stop before or after the delay.
 * Sound is checked at two points: at the event, through a bound callback, and at the playing
 * source, through an audio manager and an offline backend.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/audio/PcmData.h"
#include "engine/math/Types.h"
#include "framework/audio/AudioManager.h"
#include "framework/bootstrap/SOSInitializer.h"
#include "tests/game/platforms/FinishKit.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

using engine::Vector3;
using finish_kit::Kit;
using tarnwick::Runtime::Audio::AudioEventData;

// Stores one list of cancellers per raise, so the number of raises and what each one carried can
// be checked apart.
struct SoundLog {
    std::vector<std::vector<AudioEventData::Canceller>> raises;
    void Receive(const AudioEventData& data) {
        // Added before the null check, so a raise without cancellers still counts, as an empty
        // list.
        raises.emplace_back();
        if (data.Cancellers())
            for (const auto& c : *data.Cancellers()) raises.back().push_back(c);
    }
};

TEST(Truck, TrailsWaitHiddenUntilTheStartThenShowWithTheSoundAtOnce) {
    Kit kit;
    kit.BuildAndRun();
    SoundLog sounds;
    kit.truckSound.BindEvent(tarnwick::Runtime::Audio::AudioEvent::Callback::Lambda(
        &sounds, [&sounds](const AudioEventData& d) { sounds.Receive(d); }));
    for (auto* trail : kit.trails) EXPECT_FALSE(trail->Owner().ActiveSelf());

    kit.truck->MoveForward();
    for (auto* trail : kit.trails) EXPECT_TRUE(trail->Owner().ActiveSelf());
    ASSERT_EQ(sounds.raises.size(), 1u);
    // Only the truck's own canceller is in force, whatever the event has authored.
    ASSERT_EQ(sounds.raises[0].size(), 1u);
    EXPECT_TRUE(sounds.raises[0][0].Is(&kit.truck->AudioCanceller()));
}

TEST(Truck, DrivesOffAfterTheDelayAlongTheForwardDirectionItHasThen) {
    Kit kit;
    kit.BuildAndRun();
    kit.truck->MoveForward();
    // Turned after the start but before it drives: the later heading counts.
    kit.truck->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    kit.runtime.RunFrames(9);
    // After nine frames the delay is still running: there is no direction yet and x is still at
    // its starting 4.
    EXPECT_EQ(kit.truck->Direction(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(kit.truck->GetTransform().Position().x, 4.0f);

    kit.runtime.RunFrames(2);
    const Vector3 heading = kit.truck->Direction();
    // A turn of 90 degrees about y takes forward from (0, 0, 1) to (1, 0, 0). Driving along x thus
    // shows that the heading was read at departure and not in MoveForward.
    EXPECT_NEAR(heading.x, 1.0f, 1e-5f);
    EXPECT_NEAR(heading.z, 0.0f, 1e-5f);
    // Sampled once the truck is moving, so the frames before departure do not enter the measured
    // distance.
    const float x = kit.truck->GetTransform().Position().x;
    kit.runtime.RunFrames(10);
    // 3 units per second for one second.
    EXPECT_NEAR(kit.truck->GetTransform().Position().x - x, 3.0f, 1e-3f);
    EXPECT_NEAR(kit.truck->GetTransform().Position().z, 2.0f, 1e-4f);
}

TEST(Truck, CargoAddedBeforeOrAfterTheStartRidesAlong) {
    Kit kit;
    kit.BuildAndRun();
    auto& early = engine::SceneObject::Create("early");
    early.GetTransform().SetPosition({4, -109, 2});
    kit.truck->AddCargo(early.GetTransform());
    kit.truck->MoveForward();
    // Twelve frames are past the delay, so the second piece joins a truck that is already driving.
    kit.runtime.RunFrames(12);
    auto& late = engine::SceneObject::Create("late");
    late.GetTransform().SetPosition({0, 0, 0});
    kit.truck->AddCargo(late.GetTransform());
    EXPECT_FLOAT_EQ(late.GetTransform().Position().z, 0.0f) << "world placement is kept";
    const float earlyZ = early.GetTransform().Position().z;
    kit.runtime.RunFrames(10);
    // Over these ten frames both pieces must gain the truck's 3 units: the late one goes from 0 to
    // 3, the early one starts from wherever it had got to.
    EXPECT_NEAR(early.GetTransform().Position().z - earlyZ, 3.0f, 1e-3f);
    EXPECT_NEAR(late.GetTransform().Position().z, 3.0f, 1e-3f);
}

TEST(Truck, ATruckThatIsGoneStopsItsStartSound) {
    Kit kit;
    engine::OfflineAudioBackend offline{{48000, 2}};
    kit.runtime.AddSystem(offline);
    // 48000 × 5 samples at 48 kHz last five seconds, so silence after a few frames cannot be the
    // clip reaching its end.
    kit.truckSound._invokeData._clips.emplace_back(&kit.runtime.Assets().Create<engine::AudioClip>(
        "engine", engine::PcmData::Generate(1, 48000, 48000 * 5, [](int, int) { return 0.1f; })));
    auto& manager = kit.runtime.Assets().Create<tarnwick::Runtime::Audio::AudioManager>("audio");
    manager._events.emplace_back(&kit.truckSound);
    {
        engine::BuildScope scope;
        engine::SceneObject::Create("init")
            .Attach<tarnwick::Runtime::Singletons::SOSInitializer>()
            ._awake = {&manager};
        kit.Build();
    }
    kit.runtime.RunFrames(1);
    kit.truck->MoveForward();
    kit.runtime.RunFrames(1);
    // A reference to the pool's own list, so the same name shows one entry now and none after the
    // truck is destroyed.
    const auto& handedOut = manager.DefaultSourcePool()->HandedOut();
    ASSERT_EQ(handedOut.size(), 1u);
    // Kept separately, because the entry it comes from leaves the list when the sound stops.
    const engine::Ref<engine::AudioSource> source = handedOut[0].source;
    EXPECT_TRUE(source->IsPlaying());
    engine::Destroy(kit.truck->Owner());
    kit.runtime.RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(handedOut.empty());
    // The backend is declared after the kit and destroyed before it, so the runtime must let go of
    // it first.
    kit.runtime.RemoveSystem(offline);
}

TEST(Truck, SteadyFramesAllocateNothing) {
    Kit kit;
    kit.BuildAndRun();
    kit.truck->MoveForward();
    kit.runtime.RunFrames(12);
    const std::size_t before = alloccount::Allocations();
    for (int i = 0; i < 60; ++i) {
        // Calling OnFrame directly counts only the work of these two components and not that of
        // the runtime's loop.
        kit.truck->OnFrame(finish_kit::kFrame);
        kit.weights->OnFrame(finish_kit::kFrame);
    }
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // Proves that the truck was really driving: from z = 2, sixty frames of 0.3 add 18, and the
    // frames driven before the count take it past 20.
    EXPECT_GT(kit.truck->GetTransform().Position().z, 20.0f);
}

}  // namespace
