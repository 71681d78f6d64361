/*
 * Checks that a body's sound is raised once per upward kick, and not while the body falls, coasts
 * or is moved by code. The fixture drops a body under real physics and counts raises through a
 * callback bound to the event.
 */
#include <gtest/gtest.h>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PushKind.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/BounceSound.h"

namespace {

using tarnwick::Runtime::Audio::AudioEvent;
using tarnwick::Runtime::Audio::AudioEventData;

struct Bouncing : testing::Test {
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    AudioEvent& sound = runtime.Assets().Create<AudioEvent>("pop");
    engine::Rigidbody* body = nullptr;
    game::BounceSound* pop = nullptr;
    int raised = 0;

    void Count(const AudioEventData&) { ++raised; }

    Bouncing() {
        runtime.AddSystem(physics);
        runtime.SetFixedFrameTime(0.02f);
        sound.BindEvent(AudioEvent::Callback::Of<&Bouncing::Count>(this));
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("body");
        body = &object.Attach<engine::Rigidbody>();
        body->SetMass(0.5f);
        object.Attach<engine::SphereCollider>().SetIsTrigger(true);
        pop = &object.Attach<game::BounceSound>();
        pop->body = body;
        pop->sound = sound;
    }
    ~Bouncing() override {
        // Shutdown runs while physics is still registered; physics is then removed because,
        // declared later, it is destroyed before the runtime.
        runtime.Shutdown();
        runtime.RemoveSystem(physics);
    }
    // What the player's model does on a bounce: from standstill, a push over one step.
    void Kick() {
        body->SetVelocity(engine::Vector3(0.0f));
        // A force of 200 on a mass of 0.5 over one step of 0.02 s gives 200 / 0.5 × 0.02 = 8 units
        // per second upward.
        body->Push({0.0f, 200.0f, 0.0f}, engine::PushKind::Force);
    }
};

TEST_F(Bouncing, EachKickIsOnePopAndFallingIsNone) {
    runtime.RunFrames(60);
    EXPECT_LT(body->Velocity().y, -5.0f);
    EXPECT_EQ(raised, 0);
    Kick();
    runtime.RunFrames(5);
    EXPECT_EQ(raised, 1);
    // Gravity has taken back a little of the 8 by now, hence the lower bound of 6.
    EXPECT_GT(body->Velocity().y, 6.0f);
    runtime.RunFrames(60);
    EXPECT_EQ(raised, 1) << "the climb and the fall after it are no bounce";
    Kick();
    runtime.RunFrames(3);
    EXPECT_EQ(raised, 2);
    // The component's own count must agree with the raises heard.
    EXPECT_EQ(pop->Bounces(), 2);
}

TEST_F(Bouncing, AStillBodyNeverPops) {
    body->SetIsMovedByCode(true);
    Kick();
    runtime.RunFrames(30);
    EXPECT_EQ(raised, 0);
}

}  // namespace
