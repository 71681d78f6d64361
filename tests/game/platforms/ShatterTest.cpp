#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Log.h"
#include "game/platforms/Layers.h"
#include "game/platforms/Platform.h"
#include "tests/game/platforms/PlatformKit.h"

using platform_kit::Kit;

namespace {

constexpr float kFrame = 0.1f;

struct ShatterKit : Kit {
    engine::PhysicsWorld physics;
    ShatterKit() {
        runtime.AddSystem(physics);
        runtime.SetFixedFrameTime(kFrame);
        // Without gravity the burst's own upward push shows.
        engine::Physics::SetGravity({0, 0, 0});
    }
    ~ShatterKit() { runtime.RemoveSystem(physics); }
    static engine::Rigidbody& Body(game::PlatformBase& element, std::size_t i) {
        return *element._parts->_rigidbodies.at(i);
    }
};

TEST(Shattering, AWholeElementKeepsItsShardsAtRest) {
    ShatterKit kit;
    auto& platform = kit.Make<game::Platform>();
    kit.runtime.RunFrames(2);
    EXPECT_FALSE(platform._parts->Owner().ActiveSelf());
    EXPECT_TRUE(ShatterKit::Body(platform, 0).IsMovedByCode());
    EXPECT_FALSE(platform._parts->_colliders[0]->Enabled());
    EXPECT_TRUE(platform._visualModel->ActiveSelf());
    // The player touches the hitbox; the shards fly through it and through each other.
    EXPECT_EQ(platform._hitbox->collider->Owner().Layer(), game::Layers::kElements);
    EXPECT_EQ(ShatterKit::Body(platform, 1).Owner().Layer(), game::Layers::kDebris);
}

TEST(Shattering, BurstsTheShardsOutwardAndHidesThemThreeSecondsLater) {
    ShatterKit kit;
    auto& platform = kit.Make<game::Platform>();
    platform.SetNumber(2);
    kit.runtime.RunFrames(1);
    ASSERT_EQ(platform.Evaluate(9), 7);

    EXPECT_FALSE(platform._hitbox->collider->Enabled());
    for (const auto& label : platform._sideText) EXPECT_FALSE(label->Owner().ActiveSelf());
    EXPECT_FALSE(platform._visualModel->ActiveSelf());
    EXPECT_TRUE(platform._parts->Owner().IsActiveInTree());
    EXPECT_FALSE(ShatterKit::Body(platform, 0).IsMovedByCode());
    EXPECT_TRUE(platform._parts->_colliders[1]->Enabled());

    kit.runtime.RunFrames(1);
    // Away from the element's centre on either side, and lifted by the upward modifier.
    const engine::Vector3 left = ShatterKit::Body(platform, 0).Velocity();
    const engine::Vector3 right = ShatterKit::Body(platform, 1).Velocity();
    EXPECT_LT(left.x, 0.0f);
    EXPECT_GT(right.x, 0.0f);
    EXPECT_GT(left.y, 0.0f);
    EXPECT_GT(right.y, 0.0f);

    // 2.9 s after the burst the shards still show; by 3.1 s they are gone.
    kit.runtime.RunFrames(27);
    EXPECT_TRUE(platform._parts->Owner().ActiveSelf());
    kit.runtime.RunFrames(3);
    EXPECT_FALSE(platform._parts->Owner().ActiveSelf());
}

TEST(Shattering, ShardsThatWentEarlierAreLeftAlone) {
    ShatterKit kit;
    auto& platform = kit.Make<game::Platform>();
    kit.runtime.RunFrames(1);
    platform.Evaluate(5);
    engine::Destroy(platform._parts->Owner());
    // The loop catches what a timer throws and writes it as an error line: the hiding timer that
    // runs 3 s later must find the shards gone and do nothing.
    engine::ScopedLogCapture log;
    kit.runtime.RunFrames(40);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_FALSE(platform._parts);
}

}  // namespace
