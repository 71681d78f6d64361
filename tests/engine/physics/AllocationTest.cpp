#include <gtest/gtest.h>

#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tools/alloccount/AllocationCounter.h"
#include "tools/alloccount/BulletAllocations.h"

namespace physics_test {
namespace {

using engine::Vector3;

// A small copy of the game's busiest moments: a crowd bouncing through gates on a turning
// tower, shards bursting onto a floor, a ray cast every step.
class AllocationTest : public PhysicsFixture {
protected:
    static constexpr int kCycle = 80;

    AllocationTest() {
        auto& floor = Make("floor", {0.0f, -12.0f, 0.0f});
        floor.Attach<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        for (int i = 0; i < 8; ++i) {
            auto& gate = Make("gate", Vector3(0.0f), &tower.GetTransform());
            gate.GetTransform().SetLocalPosition({2.4f, -1.0f * i, 0.0f});
            gate.GetTransform().SetLocalRotation(engine::YawDegrees(45.0f * i));
            auto& box = gate.Attach<engine::BoxCollider>();
            box.SetSize({0.3f, 1.4f, 2.8f});
            box.SetIsTrigger(true);
        }
        auto& player = Make("player", {0.0f, 0.0f, -2.4f});
        body = &player.Attach<engine::Rigidbody>();
        body->SetAffectedByGravity(false);
        for (int i = 0; i < 20; ++i) {
            auto& segment = Make("segment", Vector3(0.0f), &player.GetTransform());
            segment.GetTransform().SetLocalPosition({0.1f * (i % 5), 0.0f, 0.1f * (i / 5)});
            auto& sphere = segment.Attach<engine::SphereCollider>();
            sphere.SetRadius(0.1f);
            sphere.SetIsTrigger(true);
        }
        for (int i = 0; i < 10; ++i) {
            auto& shard = Make("shard", Vector3(0.0f));
            shard.Attach<engine::BoxCollider>().SetSize(Vector3(0.4f));
            shards.push_back(&shard.Attach<engine::Rigidbody>());
        }
    }

    // Steps 0, kCycle, 2 kCycle... burst the shards and send the crowd down; half way it turns.
    void Step(int step) {
        if (step % (kCycle / 2) == 0)
            body->SetVelocity({0.0f, step % kCycle == 0 ? -5.0f : 5.0f, 0.0f});
        if (step % kCycle == 0) Burst();
        Turn();
    }

    // The tower turns and a ray looks down it, as in every frame of the game.
    void Turn() {
        tower.GetTransform().RotateAroundUp(360.0f / kCycle);
        std::array<engine::RayHit, 4> hits;
        engine::Physics::CastRayInto({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hits);
        RunSteps(1);
    }

    void Burst() {
        for (std::size_t i = 0; i < shards.size(); ++i) {
            shards[i]->GetTransform().SetPosition({0.5f * i, -3.0f, 0.0f});
            shards[i]->SetVelocity(Vector3(0.0f));
            shards[i]->PushFromBlast(300.0f, {2.5f, -3.5f, 0.0f}, 20.0f, 0.5f);
        }
    }

    engine::SceneObject& tower = Make("tower", Vector3(0.0f));
    engine::Rigidbody* body = nullptr;
    std::vector<engine::Rigidbody*> shards;
};

TEST_F(AllocationTest, TheEngineAllocatesNothingInStepsOnceTheSceneRunsItsCycle) {
    int step = 0;
    for (; step < 4 * kCycle; ++step) Step(step);
    const std::size_t before = alloccount::Allocations();
    for (; step < 6 * kCycle; ++step) Step(step);
    // Bullet's compound pairs keep a small table per pair, made when the pair begins; the
    // engine's own work stays off the heap.
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
}

TEST_F(AllocationTest, StepsWhoseContactsPersistAllocateNothingAtAll) {
    // The crowd hovers in a zone of its own, clear of the gates; the shards lie on the floor.
    body->GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    auto& zone = Make("zone", {0.0f, -3.0f, 0.0f});
    auto& box = zone.Attach<engine::BoxCollider>();
    box.SetSize(Vector3(2.0f));
    box.SetIsTrigger(true);
    Burst();
    for (int step = 0; step < 4 * kCycle; ++step) Turn();
    const std::size_t before = alloccount::Allocations();
    const std::size_t bulletBefore = alloccount::BulletAllocations();
    for (int step = 0; step < 2 * kCycle; ++step) Turn();
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    EXPECT_EQ(alloccount::BulletAllocations() - bulletBefore, 0u);
}

}  // namespace
}  // namespace physics_test
