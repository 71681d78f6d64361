/*
 * Checks the components that change the look or the rotation of a freshly generated tower:
 * platform skins, sky and fog colours, and the turning under a drag. Dressed attaches one of them
 * next to a level generator; a test then fills in its fields and calls Build, which runs the frame
 * that generates the tower and returns the recorded generation data. The sky tests also share the
 * static Atmosphere, which their fixture resets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/services/Log.h"
#include "game/level/LevelRotator.h"
#include "game/level/LevelSkinner.h"
#include "game/level/SkyboxChanger.h"
#include "tests/game/level/LevelKit.h"

using level_kit::Kit;

namespace {

// A tower whose generator also carries the post-processor P.
template <class P>
struct Dressed {
    Kit kit;
    game::LevelGenerator* generator = nullptr;
    P* post = nullptr;

    // The level number is stored before anything is built. The component under test is attached in
    // the same scope as the generator, so both start together when the constructor ends.
    explicit Dressed(std::int32_t level) {
        kit.levelNumber._value = level;
        engine::BuildScope scope;
        generator = &kit.MakeGenerator(4);
        post = &generator->Owner().Attach<P>();
    }
    // Generation happens in this first frame, so a test sets the component's fields before calling
    // Build. If nothing was recorded, at(0) throws instead of giving back an invalid reference.
    const game::GenerationData& Build() {
        kit.runtime.RunFrames(1);
        return Kit::RecorderOf(*generator).calls.at(0);
    }
};

std::vector<game::LevelSkinner::Materials> ThreeSkins(Kit& kit) {
    std::vector<game::LevelSkinner::Materials> skins;
    for (int i = 0; i < 3; ++i) {
        auto& m = kit.runtime.Assets().Create<engine::Material>("skin" + std::to_string(i));
        // Red runs 0.1, 0.2, 0.3, because SkinOf recognises a skin by its colour alone and needs
        // all three to differ.
        m.SetMainColor({0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1.0f});
        skins.push_back({{m}});
    }
    return skins;
}

// Compares only the first platform with the first material of each skin, and gives -1 when no
// colour matches. A test that cares about the other platforms has to check them itself.
int SkinOf(const game::GenerationData& data,
           const std::vector<game::LevelSkinner::Materials>& skins) {
    for (std::size_t i = 0; i < skins.size(); ++i)
        if ((*data.platfroms)[0]->Color() == skins[i]._materials[0]->MainColor())
            return static_cast<int>(i);
    return -1;
}

TEST(LevelSkinner, ChangesSkinEveryFewLevelsOnRingPlatformsOnly) {
    std::vector<int> used;
    for (std::int32_t level = 1; level <= 8; ++level) {
        Dressed<game::LevelSkinner> d(level);
        const auto skins = ThreeSkins(d.kit);
        d.post->_platformsMaterials = skins;
        // With two levels to a skin and three skins, level 5 gives (5 - 1) / 2 = 2, the last skin,
        // and level 7 gives 3, which wraps round to 0.
        d.post->_changeRate = 2;
        const game::GenerationData& data = d.Build();
        used.push_back(SkinOf(data, skins));
        for (const auto& platform : *data.platfroms)
            EXPECT_EQ(platform->Color(), (*data.platfroms)[0]->Color());
        // The first and last level elements and the multiplier are not ring platforms, so they
        // must keep the clear colour.
        EXPECT_EQ(data.levelElements->front()->Color(), engine::Color::Clear());
        EXPECT_EQ(data.levelElements->back()->Color(), engine::Color::Clear());
        EXPECT_EQ((*data.multipliers)[0]->Color(), engine::Color::Clear());
    }
    EXPECT_EQ(used, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0}));
}

TEST(LevelSkinner, AForcedSkinHoldsForEveryLevel) {
    for (std::int32_t level : {1, 2, 5}) {
        Dressed<game::LevelSkinner> d(level);
        const auto skins = ThreeSkins(d.kit);
        d.post->_platformsMaterials = skins;
        d.post->_forceSkin = true;
        // Level 1 would take skin 0 by its number, so finding skin 1 there shows that the forced
        // id wins.
        d.post->_skinId = 1;
        EXPECT_EQ(SkinOf(d.Build(), skins), 1);
    }
}

class SkyboxChangerTest : public testing::Test {
protected:
    // Atmosphere is static, so a sky or fog left by one test would reach the next; the test
    // without a sky material depends on none being set.
    void TearDown() override { engine::Atmosphere::Reset(); }
};

TEST_F(SkyboxChangerTest, ColoursTheSkyAndTheFogOfTheLevel) {
    Dressed<game::SkyboxChanger> d(2);
    auto& sky = d.kit.runtime.Assets().Create<engine::Material>("sky", engine::Shader::Sky());
    engine::Atmosphere::SetSkybox(&sky);
    const engine::Color top{0.2f, 0.4f, 0.9f, 1}, bottom{0.9f, 0.9f, 1, 1}, fog{0.8f, 0.8f, 1, 1};
    // Level 2 takes the second entry. The first has other colours and its fog on, so a wrong
    // choice fails every check.
    d.post->_skyboxes = {{{1, 0, 0, 1}, {0, 1, 0, 1}, true, {1, 1, 0, 1}},
                         {top, bottom, false, fog}};
    d.Build();
    EXPECT_EQ(sky.GetColor("_Top"), top);
    EXPECT_EQ(sky.GetColor("_Bottom"), bottom);
    EXPECT_FALSE(engine::Atmosphere::Fog());
    // Fog off still takes the sky's fog colour.
    EXPECT_EQ(engine::Atmosphere::FogColor(), fog);
}

TEST_F(SkyboxChangerTest, AForcedSkyAndOwnPropertyNames) {
    Dressed<game::SkyboxChanger> d(1);
    auto& sky = d.kit.runtime.Assets().Create<engine::Material>("sky", engine::Shader::Sky());
    engine::Atmosphere::SetSkybox(&sky);
    // Only the top property is renamed; the bottom colour must still arrive under its default
    // name.
    d.post->_topColorProp = "_Upper";
    d.post->_skyboxes = {{{1, 0, 0, 1}, {0, 1, 0, 1}, false, {}},
                         {{0, 0, 1, 1}, {1, 1, 1, 1}, true, {0.5f, 0.5f, 0.5f, 1}}};
    d.post->_forceSkybox = true;
    d.post->_forcedId = 1;
    d.Build();
    EXPECT_EQ(sky.GetColor("_Upper"), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(sky.GetColor("_Bottom"), engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(engine::Atmosphere::Fog());
}

TEST_F(SkyboxChangerTest, WithoutASkyMaterialOnlyTheFogChanges) {
    Dressed<game::SkyboxChanger> d(1);
    d.post->_skyboxes = {{{1, 0, 0, 1}, {0, 1, 0, 1}, true, {0.3f, 0.2f, 0.1f, 1}}};
    // Capturing starts after the tower is set up, so the one expected warning comes from Build.
    engine::ScopedLogCapture log;
    d.Build();
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"the scene has no sky material to colour"});
    EXPECT_TRUE(engine::Atmosphere::Fog());
    EXPECT_EQ(engine::Atmosphere::FogColor(), engine::Color(0.3f, 0.2f, 0.1f, 1));
}

// Degrees the transform is turned about the up axis, in -180..180.
float Yaw(const engine::Transform& t) {
    // Forward along +z gives 0 and along +x gives atan2(1, 0), which is 90 degrees.
    const engine::Vector3 forward = t.Rotation() * engine::Vector3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(LevelRotator, TurnsTheTowerRootUnderAHorizontalDragOnceAllowed) {
    Dressed<game::LevelRotator> d(1);
    engine::ScriptedInputSource source;
    engine::InputSystem input(&source);
    d.kit.runtime.AddSystem(input);
    const game::GenerationData& data = d.Build();
    ASSERT_TRUE(d.post->_target == data.levelRoot);
    game::Platform& shattered = *(*data.platfroms)[3];
    // Shattered before any drag, this platform must stay at 0 while platform 0 turns with the
    // root.
    shattered.Evaluate(100);

    auto drag = [&](float from, float to) {
        // Press, move and release fall on the next three frames, which RunFrames(3) then plays. If
        // the current frame is 1, they come at 2, 3 and 4.
        const std::int64_t next = d.kit.runtime.Time().frameNumber + 1;
        source.Press(next, {from, 0.5f});
        source.Move(next + 1, {to, 0.5f});
        source.Release(next + 2, {to, 0.5f});
        d.kit.runtime.RunFrames(3);
    };
    drag(0.4f, 0.5f);
    EXPECT_NEAR(Yaw(data.levelRoot->GetTransform()), 0.0f, 1e-4f);

    d.post->SetControlsAllowed(true);
    drag(0.4f, 0.5f);
    // A tenth of the width to the right: ten degrees in the negative sense about up.
    EXPECT_NEAR(Yaw(data.levelRoot->GetTransform()), -10.0f, 1e-3f);
    EXPECT_NEAR(Yaw((*data.platfroms)[0]->GetTransform()), -10.0f, 1e-3f);
    EXPECT_NEAR(Yaw(data.levelElements->back()->GetTransform()), 0.0f, 1e-4f);
    EXPECT_NEAR(Yaw(shattered.GetTransform()), 0.0f, 1e-4f);

    // Moving 0.05 of the width to the left at sensitivity 2 turns ten degrees the other way, from
    // -10 back to 0.
    d.post->_sensitivity = 2.0f;
    drag(0.5f, 0.45f);
    EXPECT_NEAR(Yaw(data.levelRoot->GetTransform()), 0.0f, 1e-3f);
    // The input system is a local declared after d and so is destroyed first; the runtime must let
    // go of it before that.
    d.kit.runtime.RemoveSystem(input);
}

TEST(LevelRotator, TakesTheFrameStepOnlyWhileControlsAreAllowed) {
    Dressed<game::LevelRotator> d(1);
    d.Build();
    EXPECT_FALSE(d.post->IsStepping(engine::StepKind::Frame));
    d.post->SetControlsAllowed(true);
    EXPECT_TRUE(d.post->IsStepping(engine::StepKind::Frame));
    d.post->SetControlsAllowed(false);
    EXPECT_FALSE(d.post->IsStepping(engine::StepKind::Frame));
    // A further frame must not bring the step back once controls are forbidden.
    d.kit.runtime.RunFrames(1);
    EXPECT_FALSE(d.post->IsStepping(engine::StepKind::Frame));
}

}  // namespace
