/*
 * Checks how a modifier finds its camera target: it looks on its own object when it is created and
 * does not search the parents.
 */
#include "framework/camera/CameraTargetModifier.h"

#include <gtest/gtest.h>

#include "tests/framework/camera/CameraScene.h"

using engine::Vector3;

namespace {

using cameratest::CameraScene;
using cameratest::CameraTarget;
using cameratest::MakeSettings;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers::CameraTargetModifier;

// Adds nothing to the base class, so what the tests see is the base's own lookup.
class Probe final : public CameraTargetModifier {};

using CameraTargetModifierTest = CameraScene;

TEST_F(CameraTargetModifierTest, FindsTheTargetOnItsOwnObjectAtCreation) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 60));
    // The target has to be on the object before the modifier is attached, since the lookup happens
    // at creation.
    auto& probe = target.Owner().Attach<Probe>();
    EXPECT_TRUE(probe.cameraTarget().Is(&target));
}

TEST_F(CameraTargetModifierTest, ATargetOnAParentIsNotItsTarget) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 60));
    auto& child = engine::SceneObject::Create("child", &target.GetTransform());
    EXPECT_FALSE(child.Attach<Probe>().cameraTarget());
}

}  // namespace
