/*
 * Casts rays at three box colliders and checks which one is reported, where, and how far off. The
 * fixture builds the same row for its tests, and a test then changes a layer, a trigger flag, an
 * enabled flag or a position and casts again. RunSteps is not called here, so the queries have to
 * answer from the objects as they stand at the call. The last test builds a Runtime of its own
 * without a physics world, where both queries find nothing.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RayHit;
using engine::Vector3;

// Unit boxes standing along +x at 2, 5 and 8; the ray starts at the origin.
class RayCastTest : public PhysicsFixture {
protected:
    RayCastTest() {
        for (int i = 0; i < 3; ++i) {
            // A unit box reaches half a unit either way, so the near faces lie at x = 1.5, 4.5 and
            // 7.5; the distances expected below are these.
            auto& box = Make("box" + std::to_string(i), {2.0f + 3.0f * i, 0.0f, 0.0f});
            boxes[static_cast<std::size_t>(i)] = &box.Attach<engine::BoxCollider>();
        }
    }

    std::array<engine::BoxCollider*, 3> boxes{};
    const Vector3 origin{0.0f};
    const Vector3 right{1.0f, 0.0f, 0.0f};
};

TEST_F(RayCastTest, FindsTheNearestColliderWithPointNormalAndDistance) {
    RayHit hit;
    // The direction is 3 long, yet the distance comes back in world units: counted in lengths of
    // the direction it would be 0.5, not 1.5.
    ASSERT_TRUE(Physics::CastRay(origin, {3.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, boxes[0]);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(RayCastTest, FindsNothingBeyondItsRangeOrWithoutADirection) {
    RayHit hit;
    // The first face is at 1.5, so a range of 1.4 stops short of it and 1.6 reaches it.
    EXPECT_FALSE(Physics::CastRay(origin, right, hit, 1.4f));
    EXPECT_TRUE(Physics::CastRay(origin, right, hit, 1.6f));
    EXPECT_FALSE(Physics::CastRay(origin, -right, hit));
    EXPECT_FALSE(Physics::CastRay(origin, Vector3(0.0f), hit));
    EXPECT_FALSE(Physics::CastRay(origin, right, hit, 0.0f));
    EXPECT_FALSE(Physics::CastRay(origin, right, hit, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(Physics::CastRay({std::numeric_limits<float>::infinity(), 0, 0}, right, hit));
}

TEST_F(RayCastTest, TheLayerMaskPassesOverCollidersOnOtherLayers) {
    boxes[0]->Owner().SetLayer(3);
    boxes[1]->Owner().SetLayer(Physics::kIgnoreRaysLayer);
    RayHit hit;
    // A mask holds one bit per layer. Clearing bit 3 from the default mask drops box 0, and box 1
    // is on a layer the default leaves out, so the ray goes on to box 2.
    ASSERT_TRUE(Physics::CastRay(origin, right, hit, Physics::kInfinity,
                                 Physics::kDefaultRayLayers & ~(1 << 3)));
    EXPECT_EQ(hit.collider, boxes[2]) << "layer 3 is masked out, the ignore layer is by default";
    ASSERT_TRUE(Physics::CastRay(origin, right, hit, Physics::kInfinity, 1 << 3));
    EXPECT_EQ(hit.collider, boxes[0]);
    ASSERT_TRUE(Physics::CastRay(origin, right, hit, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, boxes[0]);
}

TEST_F(RayCastTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
    boxes[0]->SetIsTrigger(true);
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(origin, right, hit));
    EXPECT_EQ(hit.collider, boxes[0]);
    // The ray passes through an ignored trigger and goes on to the solid box behind it, rather
    // than ending there with no hit.
    ASSERT_TRUE(Physics::CastRay(origin, right, hit, Physics::kInfinity, Physics::kDefaultRayLayers,
                                 engine::TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider, boxes[1]);
}

TEST_F(RayCastTest, AllHitsComeNearestFirstIntoTheCallersArray) {
    std::array<RayHit, 4> hits;
    ASSERT_EQ(Physics::CastRayInto(origin, right, hits), 3);
    EXPECT_EQ(hits[0].collider, boxes[0]);
    EXPECT_EQ(hits[1].collider, boxes[1]);
    EXPECT_EQ(hits[2].collider, boxes[2]);
    EXPECT_NEAR(hits[2].distance, 7.5f, 1e-3f);

    std::array<RayHit, 2> two;
    // Three boxes compete for two places: the count is capped at the size of the array, and the
    // farthest box is the one dropped.
    ASSERT_EQ(Physics::CastRayInto(origin, right, two), 2);
    EXPECT_EQ(two[0].collider, boxes[0]);
    EXPECT_EQ(two[1].collider, boxes[1]) << "the nearest ones are kept";
    EXPECT_EQ(Physics::CastRayInto(origin, right, std::span<RayHit>()), 0);
}

TEST_F(RayCastTest, SeesCollidersAsTheyAreNowWithoutWaitingForAStep) {
    boxes[0]->SetEnabled(false);
    boxes[1]->GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(origin, right, hit));
    EXPECT_EQ(hit.collider, boxes[2]);
    // Box 1 now has its centre at y = 4, so its lower face is at 3.5.
    ASSERT_TRUE(Physics::CastRay(origin, {0.0f, 1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, boxes[1]);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(RayCastTest, AHitOnAChildColliderNamesItAndItsBody) {
    auto& player = Make("player", {0.0f, 0.0f, 4.0f});
    auto& body = player.Attach<engine::Rigidbody>();
    body.SetIsMovedByCode(true);
    auto& head = Make("head", Vector3(0.0f), &player.GetTransform());
    // The head is at (0, 2, 4) in the world, and the ray runs along z at y = 2, meeting the sphere
    // of radius 0.5 at z = 3.5. The body is found on the parent, since the head has none of its
    // own.
    head.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto& sphere = head.Attach<engine::SphereCollider>();
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider, &sphere);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST(RayCastWithoutWorld, FindsNothing) {
    engine::Runtime runtime;
    engine::SceneObject::Create("box").Attach<engine::BoxCollider>();
    RayHit hit;
    EXPECT_FALSE(Physics::CastRay({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f}, hit));
    std::array<RayHit, 2> hits;
    EXPECT_EQ(Physics::CastRayInto({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f}, hits), 0);
}

}  // namespace
}  // namespace physics_test
