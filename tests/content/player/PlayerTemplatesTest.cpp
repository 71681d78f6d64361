/*
 * Builds the player from its template with the same kind of wiring a level supplies, runs one
 * frame and checks what stands there: which of the two models is active, the colliders and body,
 * the label values, the skin and the finisher's settings. PlayerRun holds the runtime and the
 * value objects that the player writes to, so tests can read the count, prefix and icon without
 * any user interface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/player/PlayerTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/services/Log.h"
#include "framework/physics/PropertyBlockSetter.h"
#include "game/player/PlayerFinisher.h"
#include "game/player/PlayerModelSelector.h"
#include "game/player/PlayerSegments.h"
#include "game/player/WomanController.h"

namespace {

using content::PlayerModel;
using content::PlayerTemplates;
using engine::Vector3;

// The player as a level makes it, standing on the fall line 2.4 m in front of the axis.
struct PlayerRun {
    // Declared first because the references below are assets created in it, and because it must
    // outlive physics, which is registered with it.
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::ScopedLogCapture log;
    tarnwick::Runtime::IntObject& count =
        runtime.Assets().Create<tarnwick::Runtime::IntObject>("c");
    tarnwick::Runtime::IntObject& icon = runtime.Assets().Create<tarnwick::Runtime::IntObject>("i");
    tarnwick::Runtime::StringObject& prefix =
        runtime.Assets().Create<tarnwick::Runtime::StringObject>("p");
    tarnwick::Runtime::IntObject& level =
        runtime.Assets().Create<tarnwick::Runtime::IntObject>("l");
    tarnwick::Runtime::EventObject<>& fail =
        runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("f");
    game::Player* player = nullptr;

    PlayerRun(PlayerModel model, std::int32_t levelNumber) {
        runtime.AddSystem(physics);
        // Makes each RunFrames(1) a step of 0.02 s, whatever the speed of the machine.
        runtime.SetFixedFrameTime(0.02f);
        // Set before the player is built, since the skin follows from the level number.
        level.SetValue(levelNumber);
        auto& target = engine::SceneObject::Create("target")
                           .Attach<tarnwick::Runtime::Cameras::TriDimensional::CameraTarget>();
        content::PlayerWiring wiring;
        wiring.count = &count;
        wiring.iconIndex = &icon;
        wiring.countPrefix = &prefix;
        wiring.levelNumber = &level;
        wiring.onLevelFail = &fail;
        wiring.cameraTarget = &target;
        // The model is handed in and not worked out from the level number, so a test has to pass a
        // pair that belongs together, such as the single character with level 3.
        wiring.model = model;
        wiring.seed = 3;
        player = &engine::BuildFrom(PlayerTemplates::Player(content::PlayerLook::Get(), wiring));
        player->GetTransform().SetPosition({0.0f, 5.0f, -2.4f});
        // The body floats where it is put while these tests look at it.
        player->FindComponent<engine::Rigidbody>()->SetAffectedByGravity(false);
        runtime.RunFrames(1);
    }
    ~PlayerRun() {
        // Shutdown runs while physics is still registered. Only then is physics removed, which has
        // to happen before the members are destroyed, as physics goes before runtime.
        runtime.Shutdown();
        runtime.RemoveSystem(physics);
    }
    game::PlayerModelSelector& Selector() { return player->GetModule<game::PlayerModelSelector>(); }
    // Inactive objects are searched too, because the model not in use is switched off and tests
    // look at it as well. The player must contain a T: front() needs a result that is not empty.
    template <class T>
    T& Find() {
        auto* found = player->Owner().FindComponentsInSubtree<T>(true).front();
        return *found;
    }
};

TEST(PlayerTemplates, TheCrowdStandsOnTheFallLineWithItsSegmentsWaiting) {
    PlayerRun run(PlayerModel::Crowd, 1);
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Warning).empty());
    auto& crowd = run.Find<game::PlayerSegments>();
    // Compares addresses, so the selector must hold this very component and not just one of the
    // same type.
    EXPECT_EQ(&run.Selector().ModelController(), &crowd);
    EXPECT_TRUE(crowd.Owner().ActiveSelf());
    EXPECT_FALSE(run.Find<game::WomanController>().Owner().ActiveSelf());
    EXPECT_FALSE(run.Selector().BaseCollider().Enabled()) << "the crowd touches through segments";
    EXPECT_FLOAT_EQ(run.Selector().Rigidbody().Mass(), 0.5f);
    EXPECT_EQ(run.count.Value(), 1);
    // U+00D7 is the multiplication sign, shown in front of the crowd's count; the single character
    // uses a heart, U+2665, instead.
    EXPECT_EQ(run.prefix.Value(), "\u00D7");
    EXPECT_EQ(run.icon.Value(), 0);
    ASSERT_EQ(crowd.Segments()->size(), 1u);
    // The whole pool is made up front: 150 in total, though only one segment is in the crowd.
    EXPECT_EQ(crowd.SegmentsPool()->TotalCount(), 150);

    // The crowd's centre is on the axis; its one segment on the fall line.
    const Vector3 centre = crowd.GetTransform().Position();
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
    game::PlayerSegment& segment = *(*crowd.Segments())[0];
    const Vector3 at = segment.GetTransform().Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_NEAR(at.z, -2.4f, 1e-5f);
    EXPECT_NEAR(at.y, 5.0f, 1e-5f);

    // The segment: a figure under a floating model, its colour setter on the figure, a trigger
    // ball about its middle, an animator that knows "jump", and a burst for its death.
    EXPECT_TRUE(segment._model);
    auto* renderer = segment._colorSetter->Owner().FindComponent<engine::MeshDrawer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_LE(renderer->GetMesh()->TriangleCount(), 100);
    // Seen from the level's camera, a figure about 22 pixels tall draws the far mesh.
    EXPECT_EQ(renderer->MeshAtSize(22.0f / 960.0f)->TriangleCount(), 40);
    EXPECT_EQ(renderer->MeshAtSize(0.2f), renderer->GetMesh());
    // The cast gives null for any other kind of collider, which the next check turns into a
    // failure before the radius is read.
    auto* ball = dynamic_cast<engine::SphereCollider*>(segment._collider.Get());
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->IsTrigger());
    EXPECT_FLOAT_EQ(ball->Radius(), 0.15f);
    EXPECT_TRUE(segment._animator->HasParameter(engine::Animator::NameId("jump")));
    EXPECT_TRUE(segment._onDeadParticles);
    // Level 1 takes the first skin, a bright blue.
    EXPECT_EQ(segment.DefaultColor(), engine::Color::FromRgb(0x2E6BFF));
}

TEST(PlayerTemplates, EveryThirdLevelHasTheSingleCharacterInItsSkin) {
    PlayerRun run(PlayerModel::SingleCharacter, 3);
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Error).empty());
    auto& woman = run.Find<game::WomanController>();
    EXPECT_EQ(&run.Selector().ModelController(), &woman);
    EXPECT_TRUE(woman.Owner().ActiveSelf());
    EXPECT_FALSE(run.Find<game::PlayerSegments>().Owner().ActiveSelf());
    // The reverse of the crowd: one figure has no segments to touch with, so the base collider
    // itself is on, as a trigger.
    EXPECT_TRUE(run.Selector().BaseCollider().Enabled());
    EXPECT_TRUE(run.Selector().BaseCollider().IsTrigger());
    EXPECT_EQ(run.count.Value(), 1);
    EXPECT_EQ(run.prefix.Value(), "\u2665");
    EXPECT_EQ(run.icon.Value(), 1);
    // A count of 1 is the slim end of the scale, with no weight on the widening shape.
    EXPECT_FLOAT_EQ(woman._renderer->GetShapeWeight(0), 0.0f);
    // Level 3 takes the third skin.
    const int mainTex = engine::Shader::PropertyId("_MainTex");
    // Skins are counted from 0, so level 3 finds its skin at index 2.
    EXPECT_EQ(woman._textureSetter->PropertyBlock().GetTexture(mainTex),
              content::PlayerLook::Get().characterSkins[2]);
    woman.SetCount(250);
    // The weight is the count's share of the way from 1 to 500, in percent: (250 - 1) / (500 - 1)
    // * 100 is about 49.9.
    EXPECT_NEAR(woman._renderer->GetShapeWeight(0), 249.0f / 499.0f * 100.0f, 1e-3f);
}

TEST(PlayerTemplates, ABounceKicksTheBodyUpAtEightMetresASecond) {
    PlayerRun run(PlayerModel::Crowd, 1);
    run.Selector().ModelController().Jump(run.player->_jumpForce);
    run.runtime.RunFrames(1);
    // This holds to a thousandth only because the fixture turned gravity off; one step of 0.02 s
    // under ordinary gravity would already take about 0.2 off the speed.
    EXPECT_NEAR(run.Selector().Rigidbody().Velocity().y, 8.0f, 1e-3f);
}

TEST(PlayerTemplates, TheFinishJumpPacksTheCrowdIntoRowsOfTenAThirdOfAMetreApart) {
    PlayerRun run(PlayerModel::Crowd, 1);
    auto& finisher = run.player->GetModule<game::PlayerFinisher>();
    // Only the settings the template gives the finisher are read; no jump is played. Ten to a row
    // at 0.3 m puts the first and last figure 9 * 0.3 = 2.7 m apart.
    EXPECT_EQ(finisher._boxSegmentsLength, 10);
    EXPECT_FLOAT_EQ(finisher._boxScale.x, 0.3f);
    EXPECT_FLOAT_EQ(finisher._boxScale.z, 0.3f);
}

}  // namespace
