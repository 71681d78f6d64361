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

struct LayerPair {
    const char* name;
    int a;
    int b;
    bool meet;
};

class DebrisRules : public ::testing::TestWithParam<LayerPair> {};

TEST_P(DebrisRules, HoldOnceDebrisIsKeptApart) {
    engine::Runtime runtime;
    engine::PhysicsWorld world;
    Layers::KeepDebrisApart();
    const LayerPair& c = GetParam();
    EXPECT_EQ(engine::Physics::LayersCollide(c.a, c.b), c.meet);
    EXPECT_EQ(engine::Physics::LayersCollide(c.b, c.a), c.meet);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, DebrisRules,
    ::testing::Values(LayerPair{"DebrisAndDebris", Layers::kDebris, Layers::kDebris, false},
                      LayerPair{"DebrisAndHitboxes", Layers::kDebris, Layers::kElements, false},
                      LayerPair{"DebrisAndPlayer", Layers::kDebris, Layers::kPlayer, false},
                      LayerPair{"DebrisAndTheSolidTower", Layers::kDebris, 0, true},
                      LayerPair{"DebrisAndOtherLayers", Layers::kDebris, 3, true},
                      LayerPair{"PlayerAndHitboxes", Layers::kPlayer, Layers::kElements, true},
                      LayerPair{"PlayerAndTheTower", Layers::kPlayer, 0, true},
                      LayerPair{"PlayerAndPlayer", Layers::kPlayer, Layers::kPlayer, true},
                      LayerPair{"HitboxesAndTheTower", Layers::kElements, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebrisRulesWithoutAWorld, AreNotAnError) {
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    Layers::KeepDebrisApart();
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
