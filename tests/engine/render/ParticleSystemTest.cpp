/*
 * Runs particle systems in a Runtime whose frames last a fixed 0.1 s, so that expected counts,
 * distances and colours can be worked out by hand. Burst attaches a system that waits for Play; a
 * test then changes the settings it cares about, plays, runs some frames and reads the result. A
 * particle of the opening burst is n * 0.1 s old after n frames, because it already ages in the
 * frame that emits it. The last test checks that a system takes part in the frame step only as
 * long as it is alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// A burst of 20 particles living 0.5 s at the start of a 1 s cycle.
ParticleSystem& Burst(SceneObject& on, int count = 20) {
    auto& p = on.Attach<ParticleSystem>();
    p.main.playOnActivate = false;
    p.main.duration = 1.0f;
    p.main.startLifetime = 0.5f;
    p.main.startSpeed = 2.0f;
    p.emission.bursts.push_back({0.0f, count, 1, 0.01f});
    // A fixed seed makes the random part of the emission the same on each run.
    p.SetRandomSeed(7);
    return p;
}

class ParticleSystemTest : public testing::Test {
protected:
    ParticleSystemTest() { runtime.SetFixedFrameTime(0.1f); }
    Runtime runtime;
};

TEST_F(ParticleSystemTest, ABurstEmitsOnceAndItsParticlesDieAfterTheirLifetime) {
    auto& p = Burst(SceneObject::Create("puff"));
    p.Play();
    runtime.RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 20);
    runtime.RunFrames(3);
    EXPECT_EQ(p.ParticleCount(), 20);
    // Four frames leave the burst 0.4 s old and six make it 0.6 s old. The checks stand on both
    // sides of the 0.5 s lifetime, because at exactly five frames float rounding would decide the
    // result.
    runtime.RunFrames(2);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_TRUE(p.IsAlive()) << "plays on for the rest of its duration";
    // Eleven frames make 1.1 s, just past the 1 s duration that kept the empty system alive.
    runtime.RunFrames(5);
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesMoveAtTheirSpeedAwayFromTheEmitter) {
    auto& object = SceneObject::Create("puff");
    // Off the origin, so the distance below only comes out right if WorldPosition takes the
    // emitter's place into account.
    object.GetTransform().SetPosition({5, 0, 0});
    auto& p = Burst(object);
    // With no radius the particles start at the emitter itself, and their distance from it is pure
    // travel: 2 units per second for 0.3 s gives 0.6.
    p.shape.radius = 0.0f;
    p.Play();
    runtime.RunFrames(3);
    for (const Particle& particle : p.Particles())
        EXPECT_NEAR(glm::distance(p.WorldPosition(particle), Vector3(5, 0, 0)), 0.6f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheStartingCountIsCappedByMaxParticles) {
    auto& p = Burst(SceneObject::Create("puff"), 50);
    p.main.maxParticles = 30;
    p.Play();
    runtime.RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, ALoopingSystemBurstsEveryCycleUntilStopped) {
    auto& p = Burst(SceneObject::Create("fountain"));
    p.main.loop = true;
    // Shorter than the 1 s cycle, so one burst has died before the next appears and each burst
    // shows up as a rise in the count.
    p.main.startLifetime = 0.35f;
    p.Play();
    int bursts = 0, last = 0;
    for (int frame = 0; frame < 25; ++frame) {
        runtime.RunFrames(1);
        if (p.ParticleCount() > last) ++bursts;
        last = p.ParticleCount();
    }
    // The 25 frames cover 2.5 s, with cycles starting at 0, 1 and 2 s.
    EXPECT_EQ(bursts, 3);
    p.Stop();
    EXPECT_TRUE(p.IsAlive()) << "stopping lets the living particles finish";
    runtime.RunFrames(10);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticlesLife) {
    auto& p = Burst(SceneObject::Create("puff"));
    p.lifetimeFade.colorEnabled = true;
    p.lifetimeFade.endColor = {1, 0, 0, 0};
    p.lifetimeFade.sizeEnabled = true;
    p.lifetimeFade.endSize = 0.0f;
    p.main.startSize = 2.0f;
    p.main.startLifetime = 0.6f;
    p.Play();
    runtime.RunFrames(3);  // particles age in the step that makes them: 0.3 s old, half their life
    const Particle& particle = p.Particles()[0];
    // Halfway through life green and alpha have gone from 1 to 0.5, and the size from 2 to 1.
    EXPECT_NEAR(p.DrawColor(particle).g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.DrawColor(particle).a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.DrawSize(particle), 1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ReportsStoppedOnceAfterItsChildrenHaveFinishedToo) {
    auto& parent = SceneObject::Create("puff");
    auto& p = Burst(parent);
    auto& child = Burst(SceneObject::Create("sparks", &parent.GetTransform()));
    // The child stops emitting after 0.2 s, but its particles last until 1.5 s, longer than the
    // parent's own 1 s. The parent's report therefore has to wait for particles that belong to the
    // child.
    child.main.startLifetime = 1.5f;
    child.main.duration = 0.2f;
    std::vector<float> stoppedAt;
    p.onStopped.Add([&] { stoppedAt.push_back(static_cast<float>(runtime.Time().time)); });
    int codeCalls = 0;
    p.Stopped().Add(Delegate<void(ParticleSystem&)>::Lambda(this, [&](ParticleSystem& s) {
        EXPECT_EQ(&s, &p);
        ++codeCalls;
    }));
    // Only the parent is told to play; the child is alive further down because Play reaches it as
    // well.
    p.Play();
    runtime.RunFrames(10);
    EXPECT_TRUE(stoppedAt.empty()) << "the sparks still fly";
    EXPECT_TRUE(child.IsAlive());
    runtime.RunFrames(10);
    ASSERT_EQ(stoppedAt.size(), 1u);
    // The report may come some frames after the last spark dies, but not before; the 20 frames run
    // in all set the upper limit of 2 s.
    EXPECT_GE(stoppedAt[0], 1.5f);
    EXPECT_EQ(codeCalls, 1);
}

TEST_F(ParticleSystemTest, StopAndClearEndsAtOnceAndPlayingAgainRestarts) {
    auto& p = Burst(SceneObject::Create("puff"));
    int stopped = 0;
    p.onStopped.Add([&] { ++stopped; });
    p.Play();
    runtime.RunFrames(1);
    p.Stop(true, ParticleStopMode::ClearParticles);
    // Read before another frame runs: clearing takes effect inside Stop, while the report is
    // looked for one frame later.
    EXPECT_EQ(p.ParticleCount(), 0);
    runtime.RunFrames(1);
    EXPECT_EQ(stopped, 1);
    p.Play();
    runtime.RunFrames(1);
    // The burst sits at time 0 of the cycle, so getting 20 particles again shows that the second
    // Play began from the start.
    EXPECT_EQ(p.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, PlaysByItselfWhenEnabledUnlessToldNot) {
    auto& object = SceneObject::Create("puff");
    auto& p = object.Attach<ParticleSystem>();
    p.emission.ratePerSecond = 50.0f;
    runtime.RunFrames(2);
    EXPECT_TRUE(p.IsPlaying());
    // 50 per second over 0.2 s.
    EXPECT_EQ(p.ParticleCount(), 10);
    object.SetActive(false);
    // Deactivating the object drops the particles and ends playing at once, with no frame in
    // between.
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

// An idle system costs no frame step: it is in the step exactly while it has something to do.
TEST_F(ParticleSystemTest, TakesTheFrameStepOnlyWhileItHasWork) {
    auto& object = SceneObject::Create("puff");
    ParticleSystem* made = nullptr;
    {
        // Burst attaches and configures the system inside the scope, so playOnActivate is already
        // false when the scope closes.
        BuildScope scope;
        made = &Burst(object);
    }
    ParticleSystem& p = *made;
    runtime.RunFrames(2);
    EXPECT_FALSE(p.IsStepping(StepKind::Frame)) << "told not to play by itself";

    p.Play();
    EXPECT_TRUE(p.IsStepping(StepKind::Frame));
    // Thirteen frames reach past the end of the 1 s duration, so the comparison sees the system
    // both alive and finished.
    for (int frame = 1; frame <= 13; ++frame) {
        runtime.RunFrames(1);
        EXPECT_EQ(p.IsStepping(StepKind::Frame), p.IsAlive()) << "frame " << frame;
    }
    EXPECT_FALSE(p.IsStepping(StepKind::Frame));

    // Emit works on a system that is not playing and brings it back into the step. The count is 5
    // and not 25, since the configured burst does not fire.
    p.Emit(5);
    EXPECT_TRUE(p.IsStepping(StepKind::Frame));
    runtime.RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 5);
    runtime.RunFrames(5);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsStepping(StepKind::Frame));

    p.main.playOnActivate = true;
    // Switching off and on again is what makes the new playOnActivate value count; the burst then
    // comes without a call to Play.
    p.SetEnabled(false);
    p.SetEnabled(true);
    EXPECT_TRUE(p.IsStepping(StepKind::Frame));
    runtime.RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 20);
}

}  // namespace
}  // namespace engine
