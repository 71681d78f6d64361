/*
 * Checks that a set of shards waits hidden, flies apart on a burst, returns to its cut pose and
 * can burst again. Each test builds shards from a list of yaws, bursts the set and advances real
 * physics in fixed steps, then reads the bodies, the colliders and the parent object. An index
 * means the same shard in the yaws, the bodies and the colliders. The waiting times are picked to
 * fall on either side of the three seconds given to each burst.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/physics/Ragdoll.h"
#include "game/platforms/Layers.h"
#include "game/platforms/ShardSet.h"

namespace {

using engine::Vector3;

// Seconds per frame; Shards::Seconds converts durations to whole frames of this length.
constexpr float kStep = 0.02f;
// Distance from the ring's axis to the centre of each shard's box.
constexpr float kOut = 2.4f;

// Keeps one entry per contact callback, so a test can tell what a shard hit and also that it hit
// nothing else.
class CollisionNames final : public engine::Component {
public:
    void OnCollisionContact(const engine::Collision& collision) override {
        names.push_back(collision.collider->Owner().Name());
    }
    std::vector<std::string> names;
};

// Ring shards as the level cuts them: each piece's object on the ring's axis, turned to its
// sector, its box out at the middle of the ring; kinematic until they burst. A floor of the tower
// lies 3 m below.
struct Shards {
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::SceneObject* parts = nullptr;
    tarnwick::Runtime::Other::Ragdoll* ragdoll = nullptr;
    std::shared_ptr<game::ShardSet> set;

    explicit Shards(const std::vector<float>& yaws) {
        runtime.AddSystem(physics);
        runtime.SetFixedFrameTime(kStep);
        engine::BuildScope scope;
        auto& floor = engine::SceneObject::Create("floor");
        floor.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
        // Centre 1.5 and height 1 put the top of the floor at y = 2, which is 3 below the shards
        // at y = 5.
        floor.Attach<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        parts = &engine::SceneObject::Create("shards");
        parts->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        ragdoll = &parts->Attach<tarnwick::Runtime::Other::Ragdoll>();
        ragdoll->_disableAtStart = false;
        for (float yaw : yaws) {
            auto& piece = engine::SceneObject::Create("shard", &parts->GetTransform());
            piece.GetTransform().SetLocalRotation(engine::YawDegrees(yaw));
            auto& body = piece.Attach<engine::Rigidbody>();
            body.SetIsMovedByCode(true);
            auto& box = piece.Attach<engine::BoxCollider>();
            // The offset is on the box and not on the object, so the object's local position stays
            // zero and its rotation alone places the shard. A yaw of 90 degrees puts the box at z
            // = -2.4.
            box.SetCenter({kOut, 0.0f, 0.0f});
            box.SetSize({2.4f, 0.4f, 1.8f});
            piece.Attach<CollisionNames>();
            ragdoll->_rigidbodies.emplace_back(body);
            ragdoll->_colliders.emplace_back(box);
        }
        // Built after the loop, when the ragdoll already lists every piece.
        set = std::make_shared<game::ShardSet>(*ragdoll);
    }
    ~Shards() {
        // The physics world is declared after the runtime and so is destroyed before it. It is
        // therefore taken out here, once the shutdown has run with it still registered.
        runtime.Shutdown();
        runtime.RemoveSystem(physics);
    }

    engine::Rigidbody& Body(std::size_t i) { return *ragdoll->_rigidbodies.at(i); }
    // The origin equals the position of the parts object, so the push starts on the ring's axis.
    // The last argument is the time in seconds until the shards return.
    void Burst(float force = 500.0f) { set->Burst({0.0f, 5.0f, 0.0f}, force, 0.5f, 3.0f); }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.2 / 0.02 gives 10 frames even if
    // the quotient comes out just under 10.
    void Seconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }
};

TEST(ShardSet, WaitsHiddenAndAtRestOnTheDebrisLayer) {
    Shards shards({0.0f, 90.0f});
    shards.Seconds(0.2f);
    EXPECT_FALSE(shards.parts->ActiveSelf());
    EXPECT_FALSE(shards.set->IsOut());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(shards.Body(i).IsMovedByCode());
        EXPECT_FALSE(shards.ragdoll->_colliders[i]->Enabled());
        EXPECT_EQ(shards.Body(i).Owner().Layer(), game::Layers::kDebris);
    }
}

TEST(ShardSet, ComesBackHiddenStillAndWhereItWasCutThreeSecondsAfterABurst) {
    Shards shards({0.0f, 90.0f, 180.0f, 270.0f});
    // Taken before the burst, because the flight may turn the pieces.
    std::vector<engine::Quaternion> cut;
    for (std::size_t i = 0; i < 4; ++i)
        cut.push_back(shards.Body(i).GetTransform().LocalRotation());
    shards.Burst();
    EXPECT_TRUE(shards.set->IsOut());
    EXPECT_TRUE(shards.parts->ActiveSelf());
    shards.Seconds(0.5f);
    for (std::size_t i = 0; i < 4; ++i) {
        // The centre of mass is used because the object itself sits on the axis, 2.4 away from its
        // box. Without the y part, what is left is the horizontal distance from the axis, which
        // must grow from 2.4 to more than 5.4.
        const Vector3 at = shards.Body(i).CentreOfMass() - Vector3(0.0f, 5.0f, 0.0f);
        EXPECT_GT(glm::length(Vector3(at.x, 0.0f, at.z)), kOut + 3.0f) << "shard " << i;
        EXPECT_FALSE(shards.Body(i).IsMovedByCode());
    }
    shards.Seconds(2.4f);
    EXPECT_TRUE(shards.set->IsOut()) << "2.9 s after the burst";
    // This brings the time since the burst to 3.1 s, just past the end.
    shards.Seconds(0.2f);
    EXPECT_FALSE(shards.set->IsOut());
    EXPECT_FALSE(shards.parts->ActiveSelf());
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Rigidbody& body = shards.Body(i);
        EXPECT_TRUE(body.IsMovedByCode());
        EXPECT_FALSE(shards.ragdoll->_colliders[i]->Enabled());
        EXPECT_EQ(body.Velocity(), Vector3(0.0f));
        EXPECT_EQ(body.AngularVelocity(), Vector3(0.0f));
        // Compared exactly, so the return has to restore the cut pose and not merely come close to
        // it.
        EXPECT_EQ(body.GetTransform().LocalPosition(), Vector3(0.0f));
        EXPECT_EQ(body.GetTransform().LocalRotation(), cut[i]);
    }
}

TEST(ShardSet, ASecondBurstFliesAsTheFirstDid) {
    Shards shards({0.0f, 120.0f, 240.0f});
    std::vector<Vector3> first;
    shards.Burst();
    shards.Seconds(0.2f);
    for (std::size_t i = 0; i < 3; ++i) first.push_back(shards.Body(i).CentreOfMass());
    // Now 3.2 s after the first burst, so the set is back before the second one starts.
    shards.Seconds(3.0f);
    ASSERT_FALSE(shards.set->IsOut());
    shards.Burst();
    shards.Seconds(0.2f);
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector3 again = shards.Body(i).CentreOfMass();
        // The same place after the same 0.2 s shows that no speed, spin or offset is left over
        // from the first flight.
        EXPECT_NEAR(glm::length(again - first[i]), 0.0f, 1e-4f) << "shard " << i;
    }
}

TEST(ShardSet, ABurstWhileOutStartsAgainAndKeepsItsFullTime) {
    Shards shards({0.0f});
    shards.Burst();
    shards.Seconds(2.0f);
    shards.Burst();
    // The first burst's time is up; the second one's is not.
    shards.Seconds(2.0f);
    EXPECT_TRUE(shards.set->IsOut());
    EXPECT_TRUE(shards.parts->ActiveSelf());
    // Now 3.2 s after the second burst, so its own time has run out too.
    shards.Seconds(1.2f);
    EXPECT_FALSE(shards.set->IsOut());
}

// Two pieces cut in the same place, dropped without a push onto the floor: they pass through each
// other and land side by side in one place, each on the floor.
TEST(ShardSet, PiecesPassThroughEachOtherAndLandOnTheTower) {
    Shards shards({30.0f, 30.0f});
    // With no force, gravity alone moves the pieces, so they should land right below where they
    // started.
    shards.Burst(0.0f);
    shards.Seconds(2.0f);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Rigidbody& body = shards.Body(i);
        // A single entry proves two things: the piece met the floor, and it never touched its twin
        // in the same place.
        EXPECT_EQ(body.Owner().FindComponent<CollisionNames>()->names,
                  std::vector<std::string>{"floor"});
        const Vector3 at = body.CentreOfMass();
        // The floor's top at 2 plus half the box height of 0.4 gives 2.2.
        EXPECT_NEAR(at.y, 2.2f, 0.02f);
        // 2.4 × cos 30° is about 2.08 for x, and -2.4 × sin 30° is -1.2 for z.
        EXPECT_NEAR(at.x, kOut * std::cos(glm::radians(30.0f)), 0.02f);
        EXPECT_NEAR(at.z, -kOut * std::sin(glm::radians(30.0f)), 0.02f);
    }
    EXPECT_FALSE(engine::Physics::LayersCollide(game::Layers::kDebris, game::Layers::kDebris));
    EXPECT_TRUE(engine::Physics::LayersCollide(game::Layers::kDebris, 0));
}

TEST(ShardSet, PiecesDestroyedWhileOutAreSkippedOnTheWayBack) {
    Shards shards({0.0f, 180.0f});
    shards.Burst();
    shards.Seconds(0.5f);
    // Shard 0 is gone from here on, so only shard 1 may be read. The way back still has to finish
    // with one piece of the list destroyed.
    engine::Destroy(shards.Body(0).Owner());
    shards.Seconds(3.0f);
    EXPECT_FALSE(shards.set->IsOut());
    EXPECT_EQ(shards.Body(1).GetTransform().LocalPosition(), Vector3(0.0f));
}

}  // namespace
