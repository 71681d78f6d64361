/*
 * Checks which pairs of physics layers collide after Layers::Apply, one test per pair, and that
 * applying the rules without a physics world logs no error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"
#include "game/platforms/Layers.h"

namespace {

using game::Layers;

// One row: two layer numbers, whether they should collide, and a name that becomes the test's
// suffix and so must be unique.
struct LayerPair {
    const char* name;
    int a;
    int b;
    bool meet;
};

class DebrisRules : public ::testing::TestWithParam<LayerPair> {};

TEST_P(DebrisRules, HoldOnceApplied) {
    engine::Runtime runtime;
    // Has to exist before Apply, so that the rules have a world to act on.
    engine::PhysicsWorld world;
    Layers::Apply();
    const LayerPair& c = GetParam();
    EXPECT_EQ(engine::Physics::LayersCollide(c.a, c.b), c.meet);
    // Asked in both orders, because the rule must not depend on which layer is named first.
    EXPECT_EQ(engine::Physics::LayersCollide(c.b, c.a), c.meet);
}

// Debris must miss itself, the hitboxes and the player yet still hit the pillar. Layers 0 and 3
// stand for those without a rule against debris.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DebrisRules,
    ::testing::Values(LayerPair{"DebrisAndDebris", Layers::kDebris, Layers::kDebris, false},
                      LayerPair{"DebrisAndHitboxes", Layers::kDebris, Layers::kElements, false},
                      LayerPair{"DebrisAndPlayer", Layers::kDebris, Layers::kPlayer, false},
                      LayerPair{"DebrisAndThePillar", Layers::kDebris, Layers::kTower, true},
                      LayerPair{"DebrisAndTheDefaultLayer", Layers::kDebris, 0, true},
                      LayerPair{"DebrisAndOtherLayers", Layers::kDebris, 3, true},
                      LayerPair{"PlayerAndHitboxes", Layers::kPlayer, Layers::kElements, true},
                      LayerPair{"PlayerAndThePillar", Layers::kPlayer, Layers::kTower, false},
                      LayerPair{"PlayerAndTheDefaultLayer", Layers::kPlayer, 0, true},
                      LayerPair{"PlayerAndPlayer", Layers::kPlayer, Layers::kPlayer, true},
                      LayerPair{"HitboxesAndThePillar", Layers::kElements, Layers::kTower, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only messages at Error level are compared, so quieter ones would not fail this test.
TEST(DebrisRulesWithoutAWorld, AreNotAnError) {
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    Layers::Apply();
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
