/*
 * Drags a scripted finger across the screen and measures how far the tower turns. Turning wires
 * the input, a rotator and the control together; its drags run the frames they need, so a test can
 * read the yaw right afterwards. Control has to be switched on with Begin before a drag counts.
 */
#include "game/level/TowerTurning.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/level/LevelRotator.h"

namespace game {
namespace {

// A tower root turned by a rotator under the content's control, and a scripted finger.
struct Turning {
    // The body runs after the members declared further down are made, so input, paused and speed
    // can be used here.
    Turning() {
        runtime.AddSystem(input);
        const engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("generator");
        rotator = &object.Attach<game::LevelRotator>();
        rotator->_target = engine::SceneObject::Create("level_parent");
        control = &object.Attach<TowerTurning>();
        control->rotator = *rotator;
        control->paused = paused;
        control->turnSpeed = speed;
    }
    // The runtime is declared before input and outlives it, so it has to let go of the system
    // first.
    ~Turning() { runtime.RemoveSystem(input); }

    // Degrees about up, in (-180, 180].
    float Yaw() const {
        // A turn by a takes the right axis to (cos a, 0, -sin a), hence the minus sign on z.
        const engine::Vector3 right = rotator->_target->GetTransform().Right();
        return glm::degrees(std::atan2(-right.z, right.x));
    }
    // A drag to the right across `width` of the screen, in ten moves.
    void Drag(float width) {
        // Press, ten moves and release take one frame each, 12 in all, so the finger is up again
        // when Drag returns.
        const std::int64_t next = runtime.Time().frameNumber + 1;
        source.Press(next, {0.0f, 0.5f});
        for (int i = 1; i <= 10; ++i)
            source.Move(next + i, {width * static_cast<float>(i) / 10.0f, 0.5f});
        source.Release(next + 11, {width, 0.5f});
        runtime.RunFrames(12);
    }

    engine::Runtime runtime;
    engine::ScriptedInputSource source;
    engine::InputSystem input{&source};
    tarnwick::Runtime::BoolObject& paused =
        runtime.Assets().Create<tarnwick::Runtime::BoolObject>("paused");
    tarnwick::Runtime::IntObject& speed =
        runtime.Assets().Create<tarnwick::Runtime::IntObject>("speed");
    game::LevelRotator* rotator = nullptr;
    TowerTurning* control = nullptr;
};

TEST(TowerTurning, EachTurnSpeedHasItsSensitivityAndOutsideTheListTheNearestEnd) {
    // Speeds below 0 count as 0 and speeds above 2 as 2.
    const std::pair<std::int32_t, float> cases[] = {{-3, 1.2f}, {0, 1.2f}, {1, 1.8f},
                                                    {2, 2.5f},  {3, 2.5f}, {1000, 2.5f}};
    for (const auto& [speed, sensitivity] : cases)
        EXPECT_FLOAT_EQ(TowerTurning::SensitivityOf(speed), sensitivity) << speed;
}

TEST(TowerTurning, AtTheNormalSpeedAFullSwipeTurnsTheTowerHalfARound) {
    Turning t;
    t.speed.SetValue(1);
    t.Drag(0.5f);
    EXPECT_NEAR(t.Yaw(), 0.0f, 1e-3f) << "not before the level starts";
    t.control->Begin();
    // Half the width: a quarter turn, in the negative sense about up; the whole width would
    // be 180 degrees.
    t.Drag(0.5f);
    // The turn is width * sensitivity * 100 degrees: 0.5 * 1.8 * 100 = 90.
    EXPECT_NEAR(t.Yaw(), -90.0f, 0.05f);
    t.control->End();
    t.Drag(0.5f);
    EXPECT_NEAR(t.Yaw(), -90.0f, 0.05f) << "not after it ends";
}

TEST(TowerTurning, ThePlayersSpeedAppliesAtOnceAndAPauseHoldsTheTower) {
    Turning t;
    t.control->Begin();
    t.speed.SetValue(0);
    t.Drag(0.25f);
    // The slow speed turns 0.25 * 1.2 * 100 = 30 degrees.
    EXPECT_NEAR(t.Yaw(), -30.0f, 0.05f);
    t.speed.SetValue(2);
    t.Drag(0.2f);
    // The fast speed adds 0.2 * 2.5 * 100 = 50 to the 30 before, with no new Begin.
    EXPECT_NEAR(t.Yaw(), -80.0f, 0.05f);
    t.paused.SetValue(true);
    t.Drag(0.3f);
    EXPECT_NEAR(t.Yaw(), -80.0f, 0.05f);
    t.paused.SetValue(false);
    t.Drag(0.1f);
    // Another 25 on top of 80: the drag made during the pause is not caught up.
    EXPECT_NEAR(t.Yaw(), -105.0f, 0.05f);
}

}  // namespace
}  // namespace game
