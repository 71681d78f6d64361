/*
 * Checks how much of its opacity a gate keeps depending on which side of the tower it is on, first
 * for the bare formula and then for the colours drawn on a built tower.
 */
#include "game/level/FarSideDimming.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/PropertyBlock.h"
#include "game/platforms/Multiplier.h"
#include "tests/content/level/LevelRun.h"

namespace game {
namespace {

TEST(FarSideDimming, GatesOnTheNearHalfKeepTheirOpacityAndFarOnesFadeToAThird) {
    // The share stays 1 from a facing of 0 upwards and kFarthest from -0.5 downwards; -0.25,
    // halfway between, gives 0.65.
    const std::pair<float, float> cases[] = {{1.0f, 1.0f},
                                             {0.0f, 1.0f},
                                             {-0.25f, 0.65f},
                                             {-0.5f, FarSideDimming::kFarthest},
                                             {-1.0f, FarSideDimming::kFarthest}};
    for (const auto& [facing, share] : cases)
        EXPECT_NEAR(FarSideDimming::ShareFor(facing), share, 1e-6f) << facing;
}

// On a built tower, the gates on the camera's side draw in their material's colour and those
// behind the axis at a third of its opacity.
TEST(FarSideDimming, OnATowerTheGatesBehindTheAxisAreTheFaintOnes) {
    content::testing::LevelRun run(42);
    run.runtime.RunFrames(2);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 eye = camera->GetTransform().Position();
    int near = 0, far = 0;
    for (game::Multiplier* gate : run.All<game::Multiplier>()) {
        auto* dimming = gate->FindComponent<FarSideDimming>();
        ASSERT_NE(dimming, nullptr);
        const engine::MeshDrawer& model = *dimming->model;
        const float own = model.GetMaterial()->MainColor().a;
        const float drawn = model.DrawnColor(0, engine::Shader::PropertyId("_Color")).a;
        const engine::Vector3 out = gate->GetTransform().Right();
        // Height is dropped, so facing is the cosine of the horizontal angle between gate and
        // camera as seen from the axis: 1 on the camera's side, -1 directly behind.
        const float facing = glm::dot(glm::normalize(engine::Vector2(out.x, out.z)),
                                      glm::normalize(engine::Vector2(eye.x, eye.z)));
        // The limits keep clear of the bends at 0 and -0.5, and gates between them are not
        // checked.
        if (facing > 0.1f) {
            ++near;
            EXPECT_FLOAT_EQ(drawn, own);
        } else if (facing < -0.6f) {
            ++far;
            EXPECT_NEAR(drawn, own * FarSideDimming::kFarthest, 1e-4f);
        }
    }
    // Without these counts the test would also pass on a tower with no gate on one of the sides.
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
}

}  // namespace
}  // namespace game
