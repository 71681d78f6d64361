/*
 * Checks that a running camera setup makes no heap allocations per frame. It puts a falling motion
 * and the three modifiers on one target, lets a rig follow it, warms up for a few frames and then
 * compares the allocation counter before and after 120 frames. The test repeats for each way the
 * rig can be stepped that is listed at the end.
 */
#include <gtest/gtest.h>

#include "framework/camera/CameraTargetBlend.h"
#include "framework/camera/CameraTargetDynamic.h"
#include "framework/camera/CameraTargetRotating.h"
#include "tests/framework/camera/CameraScene.h"
#include "tools/alloccount/AllocationCounter.h"

using engine::Vector3;

namespace {

using cameratest::CameraRig;
using cameratest::CameraScene;
using cameratest::CameraTarget;
using cameratest::MakeSettings;
namespace modifiers = tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers;

// Moves the followed target down every frame, the way the player's fall does.
class Faller final : public engine::Component {
public:
    void OnFrame(float dt) override { GetTransform().Translate(Vector3(0, -3.0f * dt, 0)); }
};

class CameraSteadyFrame : public CameraScene,
                          public testing::WithParamInterface<CameraRig::UpdateType> {};

TEST_P(CameraSteadyFrame, AllocatesNothing) {
    CameraTarget& target = MakeTarget("target", Vector3(0),
                                      MakeSettings({0, 4}, {25, 0, 0}, 60,
                                                   /*align=*/true));
    target.Owner().Attach<Faller>();
    auto& spinner = target.Owner().Attach<modifiers::CameraTargetRotating>();
    spinner.m_axis = Vector3(0, 1, 0);
    spinner.m_rotationSpeed = 15.0f;
    auto& leader = engine::SceneObject::Create("leader");
    auto& blend = target.Owner().Attach<modifiers::CameraTargetBlend>();
    blend.target = &leader;
    // Pins x to the leader. The height must remain with the falling motion, as the last check
    // depends on it.
    blend.m_targetX = 1.0f;
    auto& dynamic = target.Owner().Attach<modifiers::CameraTargetDynamic>();
    CameraRig& rig = MakeRig(&target, {}, GetParam());
    // Warm-up frames, so that work done once on the first steps falls outside the count.
    runtime.RunFrames(5);

    const std::size_t before = alloccount::Allocations();
    for (int frame = 0; frame < 120; ++frame) {
        leader.GetTransform().SetPosition(Vector3(0.01f * frame, 0, 0));
        // The value runs from 1 to 120, so with the modifier's default range of 1 to 100 it also
        // goes through the clamped part above the top.
        dynamic.UpdateOffset(1.0f + frame);
        runtime.RunFrames(1);
    }
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // Guards against a zero count from a rig that stood still. At 3 units per second, 125 frames
    // of 1/60 s take the target down about 6.25 units, which leaves the rig some room above the
    // limit of −5.
    EXPECT_LT(rig.GetTransform().Position().y, -5.0f) << "the rig really followed";
}

INSTANTIATE_TEST_SUITE_P(Steps, CameraSteadyFrame,
                         testing::Values(CameraRig::UpdateType::FrameStep,
                                         CameraRig::UpdateType::LateFrameStep,
                                         CameraRig::UpdateType::PhysicsStep));

}  // namespace
