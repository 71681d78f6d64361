/*
 * Checks the modifier that pulls a camera target towards another object, with one factor per axis.
 * Each test places both objects, runs frames and reads the blended position: a factor of 1 lands
 * on the other object, 0 leaves the axis alone, and a value between closes part of the gap. World
 * and local space, out-of-range factors and an absent other object are covered too.
 */
#include "framework/camera/CameraTargetBlend.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/framework/camera/CameraScene.h"

using engine::Vector3;

namespace {

using cameratest::CameraScene;
using cameratest::CameraTarget;
using cameratest::MakeSettings;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers::CameraTargetBlend;

class CameraTargetBlendTest : public CameraScene {
protected:
    // Attaches the blend to the target's own object, so it is that object's transform that moves.
    // The fields are set after attaching but before any frame runs; a null other is allowed and
    // stands for no object to follow.
    CameraTargetBlend& MakeBlend(Vector3 own, engine::SceneObject* other, Vector3 factors,
                                 CameraTargetBlend::Space space = CameraTargetBlend::Space::World) {
        CameraTarget& target = MakeTarget("target", own, MakeSettings({}, {}, 60));
        auto& blend = target.Owner().Attach<CameraTargetBlend>();
        blend.target = other;
        blend.m_space = space;
        blend.m_targetX = factors.x;
        blend.m_targetY = factors.y;
        blend.m_targetZ = factors.z;
        return blend;
    }
    engine::SceneObject& MakeOther(Vector3 position) {
        auto& other = engine::SceneObject::Create("other");
        other.GetTransform().SetPosition(position);
        return other;
    }
};

TEST_F(CameraTargetBlendTest, PinnedAxesFollowTheOtherObjectAndFreeOnesStay) {
    auto& other = MakeOther(Vector3(3, 7, -2));
    CameraTargetBlend& blend = MakeBlend(Vector3(0, -5, 0), &other, Vector3(1, 0, 1));
    runtime.RunFrames(1);
    // x and z have factor 1 and match exactly in one frame; y has factor 0 and keeps its own −5
    // instead of the other's 7.
    EXPECT_EQ(blend.GetTransform().Position(), Vector3(3, -5, -2));
    other.GetTransform().SetPosition(Vector3(-1.25f, 9, 4.5f));
    runtime.RunFrames(1);
    EXPECT_EQ(blend.GetTransform().Position(), Vector3(-1.25f, -5, 4.5f)) << "keeps its height";
}

TEST_F(CameraTargetBlendTest, AFactorBetweenClosesThatShareOfTheGapEachFrame) {
    auto& other = MakeOther(Vector3(8, 0, 0));
    CameraTargetBlend& blend = MakeBlend(Vector3(0), &other, Vector3(0.5f, 0, 0));
    // Each frame covers half of what remains to 8: 0 + 4 = 4, 4 + 2 = 6, 6 + 1 = 7, 7 + 0.5 = 7.5.
    // The blend starts from its current position, so it nears the other object without landing on
    // it in these frames.
    const float expected[] = {4.0f, 6.0f, 7.0f, 7.5f};
    for (float x : expected) {
        runtime.RunFrames(1);
        EXPECT_FLOAT_EQ(blend.GetTransform().Position().x, x);
    }
}

TEST_F(CameraTargetBlendTest, FactorsAreClampedAndNotANumberLeavesTheAxisFree) {
    auto& other = MakeOther(Vector3(8, 8, 8));
    CameraTargetBlend& blend = MakeBlend(
        Vector3(0), &other, Vector3(2.5f, -1.0f, std::numeric_limits<float>::quiet_NaN()));
    runtime.RunFrames(1);
    // 2.5 is clamped to 1 and reaches 8 without overshooting to 20, −1 is clamped to 0, and NaN
    // counts as 0 rather than spreading into the position.
    EXPECT_EQ(blend.GetTransform().Position(), Vector3(8, 0, 0));
}

TEST_F(CameraTargetBlendTest, LocalSpaceBlendsLocalPositions) {
    auto& parent = engine::SceneObject::Create("parent");
    parent.GetTransform().SetPosition(Vector3(100, 0, 0));
    auto& other = MakeOther(Vector3(0));
    other.GetTransform().SetLocalPosition(Vector3(2, 3, 4));
    CameraTargetBlend& blend =
        MakeBlend(Vector3(0), &other, Vector3(1, 1, 1), CameraTargetBlend::Space::Local);
    blend.GetTransform().SetParent(&parent.GetTransform(), false);
    runtime.RunFrames(1);
    EXPECT_EQ(blend.GetTransform().LocalPosition(), Vector3(2, 3, 4));
    // The parent sits at x = 100, so local x = 2 becomes world x = 102. A world-space blend would
    // have ended at world x = 2.
    EXPECT_EQ(blend.GetTransform().Position(), Vector3(102, 3, 4));
}

TEST_F(CameraTargetBlendTest, WithoutAnotherObjectNothingMoves) {
    auto& other = MakeOther(Vector3(5));
    CameraTargetBlend& blend = MakeBlend(Vector3(1, 2, 3), nullptr, Vector3(1, 1, 1));
    runtime.RunFrames(2);
    EXPECT_EQ(blend.GetTransform().Position(), Vector3(1, 2, 3));
    blend.target = &other;
    // The other object is destroyed before a frame has run with it assigned, so the unchanged
    // position shows that the stale reference is treated like null.
    engine::Destroy(other);
    runtime.RunFrames(2);
    EXPECT_EQ(blend.GetTransform().Position(), Vector3(1, 2, 3)) << "nor after it is destroyed";
}

}  // namespace
