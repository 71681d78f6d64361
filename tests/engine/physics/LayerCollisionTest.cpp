/*
 * Checks that the layer matrix decides which colliders meet, both when objects are created and
 * when a rule or a layer changes under a resting body. The parameterised suite drops a crate on
 * one kind of obstacle per case and reads the result from its ContactLog and its height. The
 * change suite starts from a crate already asleep on a floor, so a change must also wake it. The
 * last tests call the Physics functions directly with a bare Runtime, with and without a world,
 * since the rules can be set only while a world exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Log.h"
#include "tests/engine/physics/ContactLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Vector3;
using Names = std::vector<std::string>;

// Debris: shards that meet the tower but not each other.
constexpr int kDebris = 8;

enum class Kind { StaticSlab, Body, Trigger };

// One case: the layers of the falling crate and of the obstacle, what the obstacle is, and whether
// the two are expected to meet. The name becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct LayerPair {
    const char* name;
    int crateLayer;
    int otherLayer;
    Kind other;
    bool meet;
};

// A crate dropped from 2 m onto (or into) something 4 m wide whose top is at y = 0.25.
class LayerPairTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerPair> {
protected:
    // The rules are in place before a test makes its objects. The pair 3 and 5 is set in one order
    // only, while the cases drop 3 onto 5 and 5 onto 3, so both rely on the matrix being
    // symmetric.
    LayerPairTest() {
        Physics::SetLayersCollide(kDebris, kDebris, false);
        Physics::SetLayersCollide(3, 5, false);
    }
};

TEST_P(LayerPairTest, MeetOnlyWhereTheMatrixLetsThem) {
    const LayerPair& c = GetParam();
    auto& other = Make("other", Vector3(0.0f));
    other.SetLayer(c.otherLayer);
    auto& slab = other.Attach<engine::BoxCollider>();
    slab.SetSize({4.0f, 0.5f, 4.0f});
    slab.SetIsTrigger(c.other == Kind::Trigger);
    // A body as obstacle has to stay where it is to be comparable with the static slab: without
    // gravity it does not fall, and its large mass keeps the landing from moving it much.
    if (c.other == Kind::Body) {
        auto& body = other.Attach<engine::Rigidbody>();
        body.SetAffectedByGravity(false);
        body.SetMass(1000.0f);
    }
    auto& crate = Make("crate", {0.0f, 2.0f, 0.0f});
    crate.SetLayer(c.crateLayer);
    crate.Attach<engine::BoxCollider>().SetSize(Vector3(0.5f));
    crate.Attach<engine::Rigidbody>();
    auto& log = crate.Attach<ContactLog>();

    RunSteps(60);
    const float y = crate.GetTransform().Position().y;
    // The crate falls 1.5 m before the faces touch, about 28 steps, so 60 steps are enough to land
    // or to pass. Unhindered, it drops about 7.2 m and ends near -5.2.
    if (!c.meet) {
        EXPECT_TRUE(log.collisionsWith.empty());
        EXPECT_TRUE(log.triggers.empty());
        EXPECT_LT(y, -1.0f) << "it fell through";
    } else if (c.other == Kind::Trigger) {
        // A trigger that the layers allow reports the crate but does not hold it, so a name in the
        // log goes together with a fall to below -1.
        EXPECT_EQ(log.triggers, Names{"other"});
        EXPECT_LT(y, -1.0f);
    } else {
        EXPECT_EQ(log.collisionsWith, Names{"other"});
        // On top of the slab the crate's centre is at 0.25 + 0.25 = 0.5.
        EXPECT_GT(y, 0.3f) << "it landed on top";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, LayerPairTest,
    ::testing::Values(LayerPair{"DebrisOntoDebrisSlab", kDebris, kDebris, Kind::StaticSlab, false},
                      LayerPair{"DebrisOntoDefaultSlab", kDebris, 0, Kind::StaticSlab, true},
                      LayerPair{"DefaultOntoDebrisSlab", 0, kDebris, Kind::StaticSlab, true},
                      LayerPair{"DebrisOntoDebrisBody", kDebris, kDebris, Kind::Body, false},
                      LayerPair{"DebrisOntoDefaultBody", kDebris, 0, Kind::Body, true},
                      LayerPair{"DebrisIntoDebrisTrigger", kDebris, kDebris, Kind::Trigger, false},
                      LayerPair{"DebrisIntoDefaultTrigger", kDebris, 0, Kind::Trigger, true},
                      LayerPair{"ThreeOntoFive", 3, 5, Kind::StaticSlab, false},
                      LayerPair{"FiveOntoThree", 5, 3, Kind::Body, false},
                      LayerPair{"ThreeOntoFour", 3, 4, Kind::StaticSlab, true},
                      LayerPair{"DefaultOntoDefault", 0, 0, Kind::StaticSlab, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts each test with the crate at rest on the floor, its centre at 0.25. The 300 steps in the
// constructor belong to the setup: a sleeping body is the hard case, because a change of rule or
// layer has to reach it without a new impact.
class LayerChangeTest : public PhysicsFixture {
protected:
    LayerChangeTest() {
        floor.Attach<engine::BoxCollider>().SetSize({6.0f, 0.5f, 6.0f});
        crate.Attach<engine::BoxCollider>().SetSize(Vector3(0.5f));
        body = &crate.Attach<engine::Rigidbody>();
        // Resting, and asleep by now.
        RunSteps(300);
    }
    float CrateY() const { return crate.GetTransform().Position().y; }

    engine::SceneObject& floor = Make("floor", {0.0f, -0.25f, 0.0f});
    engine::SceneObject& crate = Make("crate", {0.0f, 1.0f, 0.0f});
    engine::Rigidbody* body = nullptr;
};

// Changes the layer first and the rule second, to tell the two apart: the new layer still meets
// the floor's, so the crate stays until the rule goes. In 30 steps of free fall it then drops
// about 1.8 m, from 0.25 to about -1.6.
TEST_F(LayerChangeTest, ARuleChangedUnderARestingBodyLetsItFall) {
    ASSERT_TRUE(body->IsResting());
    crate.SetLayer(kDebris);
    RunSteps(30);
    EXPECT_GT(CrateY(), 0.2f) << "debris still meets the default layer";
    Physics::SetLayersCollide(kDebris, 0, false);
    RunSteps(30);
    EXPECT_LT(CrateY(), -0.5f);
}

// The reverse order: a rule about layer 4 means nothing to a crate that is not on it, and takes
// effect when the crate moves there.
TEST_F(LayerChangeTest, AnObjectMovedToALayerThatMayNotMeetTheFloorFallsThrough) {
    Physics::SetLayersCollide(4, 0, false);
    RunSteps(10);
    EXPECT_GT(CrateY(), 0.2f);
    crate.SetLayer(4);
    RunSteps(30);
    EXPECT_LT(CrateY(), -0.5f);
}

// Here the static side changes, and the crate asleep on it must still notice.
TEST_F(LayerChangeTest, AFloorMovedToSuchALayerLetsTheCrateThrough) {
    Physics::SetLayersCollide(4, 0, false);
    floor.SetLayer(4);
    RunSteps(30);
    EXPECT_LT(CrateY(), -0.5f);
}

class MixedLayersTest : public PhysicsFixture {};

// Colliders of one body on different layers: each meets what its own layer may.
TEST_F(MixedLayersTest, EachColliderOfABodyMeetsOnlyWhatItsOwnLayerMay) {
    Physics::SetLayersCollide(kDebris, kDebris, false);
    auto& floor = Make("floor", {0.0f, -0.25f, 0.0f});
    floor.SetLayer(kDebris);
    floor.Attach<engine::BoxCollider>().SetSize({6.0f, 0.5f, 6.0f});
    auto& root = Make("body", {0.0f, 3.0f, 0.0f});
    root.Attach<engine::Rigidbody>();
    auto& log = root.Attach<ContactLog>();
    // Make sets world positions, so this box hangs 1 m below the body's origin although it is
    // parented to it. With the upper box resting at 0.25, it ends at -0.75, wholly below the
    // floor's underside at -0.5.
    auto& low = Make("low", {0.0f, 2.0f, 0.0f}, &root.GetTransform());
    low.SetLayer(kDebris);
    low.Attach<engine::BoxCollider>().SetSize(Vector3(0.5f));
    auto& high = Make("high", {0.0f, 3.0f, 0.0f}, &root.GetTransform());
    high.Attach<engine::BoxCollider>().SetSize(Vector3(0.5f));
    RunSteps(200);
    // The debris box sank into the floor; the other one stands on it.
    EXPECT_NEAR(high.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(low.GetTransform().Position().y, -0.75f, 0.02f);
    // The log sits on the body's object, not on the boxes, so it hears for both of them; the
    // single entry comes from the upper box.
    EXPECT_EQ(log.collisionsWith, Names{"floor"});
}

// A mask holds one bit for each layer that may be met. Turning off 2 and 9 clears bit 2 in the
// mask of 9, and setting the whole mask of 4 is mirrored too: layer 7, absent from it, loses bit 4
// in its own mask. Layer 31 uses the sign bit of the 32-bit mask.
TEST(LayerCollisionMatrixApi, IsSymmetricAndReadsAsMasks) {
    engine::Runtime runtime;
    engine::PhysicsWorld world;
    Physics::SetLayersCollide(kDebris, kDebris, false);
    Physics::SetLayersCollide(2, 9, false);
    EXPECT_FALSE(Physics::LayersCollide(9, 2));
    EXPECT_TRUE(Physics::LayersCollide(9, 3));
    EXPECT_EQ(Physics::LayerCollisionMask(9), ~(std::int32_t{1} << 2));
    EXPECT_EQ(Physics::LayerCollisionMask(kDebris), ~(std::int32_t{1} << kDebris));
    Physics::SetLayerCollisionMask(4, (1 << 0) | (1 << 4));
    EXPECT_EQ(Physics::LayerCollisionMask(4), (1 << 0) | (1 << 4));
    EXPECT_TRUE(Physics::LayersCollide(0, 4));
    EXPECT_FALSE(Physics::LayersCollide(7, 4));
    EXPECT_EQ(Physics::LayerCollisionMask(7), ~(std::int32_t{1} << 4));
    Physics::SetLayersCollide(31, 31, false);
    EXPECT_EQ(Physics::LayerCollisionMask(31), ~(std::int32_t{1} << 4) & ~(1 << 31));
}

// Three refused writes and two refused reads make the five error lines. The reads answer false and
// 0, and the full mask of layer 0 at the end shows that the refused writes changed nothing.
TEST(LayerCollisionMatrixApi, LayersOutsideTheRangeAreRefused) {
    engine::Runtime runtime;
    engine::PhysicsWorld world;
    engine::ScopedLogCapture log;
    Physics::SetLayersCollide(32, 0, false);
    Physics::SetLayersCollide(0, -1, false);
    Physics::SetLayerCollisionMask(40, 0);
    EXPECT_FALSE(Physics::LayersCollide(0, 32));
    EXPECT_EQ(Physics::LayerCollisionMask(-3), 0);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 5u);
    EXPECT_EQ(Physics::LayerCollisionMask(0), Physics::kAllLayers);
}

// Only the write logs an error; the two reads fall back to everything colliding and stay quiet.
TEST(LayerCollisionMatrixApi, WithoutAWorldEveryLayerCollidesAndNothingCanBeSet) {
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    Physics::SetLayersCollide(1, 2, false);
    EXPECT_TRUE(Physics::LayersCollide(1, 2));
    EXPECT_EQ(Physics::LayerCollisionMask(5), Physics::kAllLayers);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace physics_test
