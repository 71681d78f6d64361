/*
 * Checks a gauge whose shown weight moves toward a target frame by frame and places a part between
 * two ends. Weight 0 puts the part at _maxPos and weight 1 at _minPos. Tests set a target, run
 * frames of 0.1 s, and compare the shown weight and the part's local position, which can differ
 * for a moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/platforms/Weights.h"

namespace {

using engine::Vector3;

struct GaugeKit {
    engine::Runtime runtime;
    game::Weights* weights = nullptr;
    engine::Transform* part = nullptr;

    explicit GaugeKit(float lerpSpeed = 5.0f) {
        runtime.SetFixedFrameTime(0.1f);
        engine::BuildScope scope;
        auto& gauge = engine::SceneObject::Create("gauge");
        weights = &gauge.Attach<game::Weights>();
        auto& needle = engine::SceneObject::Create("needle", &gauge.GetTransform());
        part = &needle.GetTransform();
        weights->_movingPart = needle;
        weights->_maxPos = {0, 2, 0};
        weights->_minPos = {0, -2, 4};
        weights->_lerpSpeed = lerpSpeed;
    }
};

TEST(Weights, TheShownWeightApproachesTheTargetByTheClampedRateEachFrame) {
    GaugeKit kit;
    kit.weights->SetLerpedWeight(0.8f);
    std::vector<float> shown;
    for (int i = 0; i < 3; ++i) {
        kit.runtime.RunFrames(1);
        shown.push_back(kit.weights->CurrentWeight());
    }
    // f = 0.1 × 5 = 0.5: half the remaining way each frame.
    EXPECT_NEAR(shown[0], 0.4f, 1e-5f);
    EXPECT_NEAR(shown[1], 0.6f, 1e-5f);
    EXPECT_NEAR(shown[2], 0.7f, 1e-5f);
    const Vector3 at = kit.part->LocalPosition();
    // At weight 0.7 the part is 70% of the way from _maxPos to _minPos: y = 2 - 2.8 = -0.8 and z =
    // 2.8.
    EXPECT_NEAR(at.y, 2.0f - 4.0f * 0.7f, 1e-5f);
    EXPECT_NEAR(at.z, 4.0f * 0.7f, 1e-5f);
}

TEST(Weights, AFastRateArrivesInOneFrameWithoutOvershooting) {
    // 0.1 × 30 = 3 is clamped to 1, so the first frame lands on the target; unclamped it would
    // reach 0.75.
    GaugeKit kit(/*lerpSpeed=*/30.0f);
    kit.weights->SetLerpedWeight(0.25f);
    kit.runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(kit.weights->CurrentWeight(), 0.25f);
    kit.runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(kit.weights->CurrentWeight(), 0.25f);
}

TEST(Weights, ThePartStaysWithinItsEndsWhateverTheTarget) {
    GaugeKit kit(/*lerpSpeed=*/30.0f);
    kit.weights->SetLerpedWeight(1.5f);
    kit.runtime.RunFrames(1);
    // The weight itself may leave the range 0 to 1; only the part's position is limited.
    EXPECT_FLOAT_EQ(kit.weights->CurrentWeight(), 1.5f);
    EXPECT_EQ(kit.part->LocalPosition(), Vector3(0, -2, 4));
    kit.weights->SetLerpedWeight(-1.0f);
    kit.runtime.RunFrames(1);
    EXPECT_EQ(kit.part->LocalPosition(), Vector3(0, 2, 0));
}

TEST(Weights, SetWeightPlacesThePartAtOnceButTheShownWeightGoesOnFromWhereItWas) {
    GaugeKit kit;
    kit.runtime.RunFrames(1);
    kit.weights->SetWeight(1.0f);
    EXPECT_EQ(kit.part->LocalPosition(), Vector3(0, -2, 4));
    EXPECT_FLOAT_EQ(kit.weights->CurrentWeight(), 0.0f);
    EXPECT_FLOAT_EQ(kit.weights->TargetedWeight(), 1.0f);
    kit.runtime.RunFrames(1);
    EXPECT_NEAR(kit.weights->CurrentWeight(), 0.5f, 1e-5f);
    // The part follows the shown weight again, so it goes back from y = -2 to the middle.
    EXPECT_NEAR(kit.part->LocalPosition().y, 0.0f, 1e-5f);
}

}  // namespace
