/*
 * Drives a real WomanController through frames and direct calls, then reads the results where they
 * land: the shared count, the blend weight of the mesh, the texture in the property block, the
 * animator's parameters and the body. WomanKit adds a mesh, three skins and an animator controller
 * to the shared player kit. Authored fields have to be set inside a BuildScope, after BuildWoman
 * has made the object and before the first frame. Tests with their own settings therefore open the
 * scope themselves, and the others call Start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/animation/PoseController.h"
#include "engine/core/BuildScope.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/player/WomanController.h"
#include "tests/game/player/PlayerKit.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

using engine::Vector3;
using tarnwick::Runtime::Other::BaseProperties;
using tarnwick::Runtime::Other::PropertyBlockSetter;

// The references are made through the runtime's assets as the members are initialised, so they
// exist before the constructor body fills them in. `woman` stays null until BuildWoman has run,
// and the two readers at the end dereference it without a check.
struct WomanKit : player_kit::Kit {
    engine::Mesh& mesh = runtime.Assets().Create<engine::Mesh>("figure");
    engine::Material& skin = runtime.Assets().Create<engine::Material>("skin");
    engine::PoseController& controller = runtime.Assets().Create<engine::PoseController>("woman");
    std::vector<engine::Texture*> textures;
    game::WomanController* woman = nullptr;

    WomanKit() {
        // BuildWoman puts the real controller into the selector's model slot, so the kit is told
        // to do without its fake one.
        withFakeModel = false;
        engine::MeshShapes::Box(mesh);
        // A blend shape takes one offset per vertex, hence the vector sized from the box's own
        // positions. It is the first shape on the mesh, which is why Weight reads index 0.
        mesh.AddBlendShape("mass", std::vector<Vector3>(mesh.Positions().size(), Vector3(0.1f)));
        controller.AddFloat("jump");
        controller.AddTrigger("dance");
        for (int i = 0; i < 3; ++i)
            textures.push_back(
                &runtime.Assets().Create<engine::Texture>("skin" + std::to_string(i), 2, 2));
    }

    // Call this with a BuildScope open. It wires by hand the references the controller works
    // through: animator, renderer, texture setter and skin list. The skins are added in the order
    // of `textures`, so an index means the same in both lists.
    void BuildWoman() {
        Build();
        auto& object = engine::SceneObject::Create("woman", &root->GetTransform());
        woman = &object.Attach<game::WomanController>();
        woman->_animator = object.Attach<engine::Animator>();
        woman->_animator->SetController(&controller);
        auto& renderer = object.Attach<engine::SkinnedMeshDrawer>();
        renderer.SetSharedMesh(&mesh);
        renderer.SetMaterials({&skin});
        woman->_renderer = renderer;
        auto& setter = object.Attach<PropertyBlockSetter>();
        setter._basePropertyType = BaseProperties::_MainTex;
        woman->_textureSetter = setter;
        for (engine::Texture* t : textures) woman->_skins.emplace_back(t);
        selector->_modelController = engine::Ref<game::PlayerModelControllerBase>(woman);
    }
    void Start() {
        {
            // The inner block ends the scope before the frame runs, so the controller meets its
            // first frame fully wired.
            engine::BuildScope scope;
            BuildWoman();
        }
        runtime.RunFrames(1);
    }
    // The weight runs from 0 for the slim shape to 100 for the full one.
    float Weight() const { return woman->_renderer->GetShapeWeight(0); }
    // Reads the override in the property block rather than the material, since the skin is shown
    // through the setter and the shared material gets no texture here.
    engine::Texture* ShownSkin() const {
        return woman->_textureSetter->PropertyBlock().GetTexture(
            engine::Shader::PropertyId("_MainTex"));
    }
};

TEST(WomanController, ActivationGivesCountOneTheSlimShapeAndTheLevelsTexture) {
    WomanKit kit;
    kit.level.SetValue(4);
    kit.Start();
    EXPECT_EQ(kit.count.Value(), 1);
    EXPECT_FLOAT_EQ(kit.Weight(), 0.0f);
    // Three textures, one per level: level 4 is back to the first.
    EXPECT_EQ(kit.ShownSkin(), kit.textures[0]);
    EXPECT_TRUE(kit.baseCollider->Enabled()) << "the character touches through the base collider";
    EXPECT_FALSE(kit.woman->Segmented());
    EXPECT_EQ(kit.woman->Segments(), nullptr);
    EXPECT_EQ(kit.woman->SkinLength(), 3);
}

// Levels count from 1 and skins from 0, so level 3 shows index (3 - 1) % 3 = 2, the last of the
// three.
TEST(WomanController, TheLevelPicksTheTexture) {
    WomanKit kit;
    kit.level.SetValue(3);
    kit.Start();
    EXPECT_EQ(kit.ShownSkin(), kit.textures[2]);
}

// `count` is what the test asks for, `stored` is what must remain after clamping, and `weight` is
// the blend weight that belongs to the stored value.
struct MassCase {
    const char* name;
    std::int32_t maxCount;
    std::int32_t count;
    std::int32_t stored;
    float weight;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const MassCase& c, std::ostream* os) {
    *os << c.name;
}

class WomanMass : public testing::TestWithParam<MassCase> {};

TEST_P(WomanMass, StoresTheCountWithinRangeAndShowsItAsTheBlendWeight) {
    const MassCase& c = GetParam();
    WomanKit kit;
    {
        engine::BuildScope scope;
        kit.BuildWoman();
        // Has to be set before the scope closes and the first frame runs, like the other authored
        // fields.
        kit.woman->_maxCount = c.maxCount;
    }
    kit.runtime.RunFrames(1);
    kit.woman->SetCount(c.count);
    EXPECT_EQ(kit.count.Value(), c.stored);
    EXPECT_EQ(kit.woman->Count(), c.stored);
    EXPECT_NEAR(kit.Weight(), c.weight, 1e-4f);
}

// The weight is 100 * (stored - 1) / (max - 1), so 1 maps to 0 and the maximum to 100. For 250 of
// 500 that is 100 * 249 / 499 = 49.8998, just under a half because the range starts at 1.
INSTANTIATE_TEST_SUITE_P(
    Table, WomanMass,
    testing::Values(MassCase{"one_is_slim", 500, 1, 1, 0.0f},
                    MassCase{"half_way", 500, 250, 250, 49.8998f},
                    MassCase{"full_at_max", 500, 500, 500, 100.0f},
                    MassCase{"above_max_stores_max", 500, 800, 500, 100.0f},
                    MassCase{"zero_stores_one", 500, 0, 1, 0.0f},
                    MassCase{"negative_stores_one", 500, -20, 1, 0.0f},
                    MassCase{"two_counts", 2, 2, 2, 100.0f},
                    // No range to map: one count, the slim shape, never a division by zero.
                    MassCase{"max_one", 1, 7, 1, 0.0f}, MassCase{"max_zero", 0, 7, 1, 0.0f},
                    MassCase{"max_negative", -3, 7, 1, 0.0f}));

TEST(WomanController, ThePoseFollowsTheClampedVerticalSpeedAndDanceSetsItsTrigger) {
    WomanKit kit;
    kit.Start();
    // With gravity off, the vertical speed set below is still 0.5 when the frame reads it.
    kit.body->SetAffectedByGravity(false);
    kit.body->SetVelocity({0, 0.5f, 0});
    kit.runtime.RunFrames(1);
    EXPECT_NEAR(kit.woman->_animator->GetFloat("jump"), 0.5f, 1e-4f);
    // A speed of -6 lies outside the range of -1 to 1 and is held at -1, while the 0.5 above
    // passed unchanged.
    kit.body->SetVelocity({0, -6, 0});
    kit.runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(kit.woman->_animator->GetFloat("jump"), -1.0f);
    // No frame runs after this call, because a frame would write the pose again from the body's
    // speed.
    kit.woman->UpdatePose(0.25f);
    EXPECT_FLOAT_EQ(kit.woman->_animator->GetFloat("jump"), 0.25f);
    EXPECT_FALSE(kit.woman->_animator->GetBool("dance"));
    kit.woman->Dance();
    EXPECT_TRUE(kit.woman->_animator->GetBool("dance"));
}

// Both "jump" and "leap" exist on the animator controller, so the zero left in "jump" shows that
// the authored name replaces the default instead of being written beside it.
TEST(WomanController, AuthoredParameterNamesAreUsed) {
    WomanKit kit;
    kit.controller.AddFloat("leap");
    {
        engine::BuildScope scope;
        kit.BuildWoman();
        kit.woman->_jumpFloat = "leap";
    }
    kit.runtime.RunFrames(1);
    kit.woman->UpdatePose(-0.5f);
    EXPECT_FLOAT_EQ(kit.woman->_animator->GetFloat("leap"), -0.5f);
    EXPECT_FLOAT_EQ(kit.woman->_animator->GetFloat("jump"), 0.0f);
}

TEST(WomanController, DeathFlattensTheCharacterWhereItStoodAndStopsItsUpdates) {
    WomanKit kit;
    kit.Start();
    // A count of 40 is neither slim nor full, so the 500 and the weight of 100 found afterwards
    // must come from Die itself. The rim colour is set to a visible yellow for the same reason:
    // its clearing can then be seen.
    kit.woman->SetCount(40);
    kit.woman->_textureSetter->SetColor("_RimColor", {1, 1, 0, 1});
    const float y = kit.woman->GetTransform().Position().y;
    kit.woman->Die();

    EXPECT_FALSE(kit.baseCollider->IsTrigger());
    EXPECT_EQ(kit.woman->_textureSetter->PropertyBlock().GetColor(
                  engine::Shader::PropertyId("_RimColor")),
              engine::Color::Clear());
    EXPECT_TRUE(kit.body->IsMovedByCode());
    EXPECT_FALSE(kit.woman->Enabled());
    EXPECT_EQ(kit.count.Value(), 500);
    EXPECT_FLOAT_EQ(kit.Weight(), 100.0f);
    EXPECT_NEAR(kit.woman->GetTransform().Position().y, y + 0.9f, 1e-4f);
    // The skin stays.
    EXPECT_EQ(kit.ShownSkin(), kit.textures[0]);

    // A direct call still moves the pose after death. The fall at -5 would turn it into -1 if the
    // controller still followed the body, so 0.75 surviving ten frames shows that its updates have
    // stopped.
    kit.woman->UpdatePose(0.75f);
    kit.body->SetVelocity({0, -5, 0});
    kit.runtime.RunFrames(10);
    const Vector3 scale = kit.woman->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 0.01f, 1e-5f);
    EXPECT_NEAR(scale.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(kit.woman->_animator->GetFloat("jump"), 0.75f) << "the pose is held";
}

// With three skins the valid indices are 0 to 2, so 3 and -1 are the nearest values on either
// side. A refused call must leave the shown texture as it was.
TEST(WomanController, ASkinOutsideTheListIsRefused) {
    WomanKit kit;
    kit.Start();
    EXPECT_THROW(kit.woman->ActivateSkin(3), std::out_of_range);
    EXPECT_THROW(kit.woman->ActivateSkin(-1), std::out_of_range);
    EXPECT_EQ(kit.ShownSkin(), kit.textures[0]);
}

TEST(WomanController, SteadyFramesAllocateNothing) {
    WomanKit kit;
    kit.Start();
    // Extra frames run before the count is taken, so that one-time allocations of the start are
    // not charged to the steady loop.
    kit.runtime.RunFrames(2);
    const std::size_t before = alloccount::Allocations();
    for (int i = 0; i < 60; ++i) {
        // The speed sweeps from -1.0 to 0.9 in steps of 0.1. The last round has i = 59, and 59 %
        // 20 - 10 = 9 gives the 0.9 checked at the end, which proves that the loop really drove
        // the pose.
        kit.body->SetVelocity({0, 0.1f * static_cast<float>(i % 20 - 10), 0});
        kit.woman->OnFrame(player_kit::kStep);
    }
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    EXPECT_NEAR(kit.woman->_animator->GetFloat("jump"), 0.9f, 1e-4f);
}

}  // namespace
