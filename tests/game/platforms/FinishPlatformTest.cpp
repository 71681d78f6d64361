/*
 * Checks a finish built by FinishKit from first contact to the truck's departure. A contact goes
 * in through the element's Evaluate, and its effects are read from the win counter, the camera
 * requests and the recorded haptics. The later tests call the finish directly for the flight path,
 * for loading a segment onto the truck and for starting the truck. Time passes only through
 * RunFrames, in steps of 0.1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "tests/game/platforms/FinishKit.h"

namespace {

using engine::HapticKind;
using engine::Vector3;
using finish_kit::CameraTarget;
using finish_kit::Kit;

// Every target that asked for the camera while it lived.
struct CameraRequests {
    // Kept in the order of the requests and with repeats, so that the size also shows how often
    // the camera was asked for.
    std::vector<CameraTarget*> targets;
    CameraRequests() { CameraTarget::onChange.Add(Callback()); }
    // The event is static and outlives this object, so the subscription must end here. Removal is
    // given a newly built delegate for the same method and object, which has to compare equal to
    // the one added. The object must therefore stay at one address while subscribed.
    ~CameraRequests() { CameraTarget::onChange.Remove(Callback()); }
    void Take(CameraTarget* target) { targets.push_back(target); }
    engine::Delegate<void(CameraTarget*)> Callback() {
        return engine::Delegate<void(CameraTarget*)>::Of<&CameraRequests::Take>(this);
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(FinishPlatform, TheFirstContactWinsTakesTheCameraAndPlaysItsHapticOnce) {
    Kit kit;
    kit.BuildAndRun();
    // Subscribed after the build and its first frame, so only requests caused by the contacts
    // below are counted.
    CameraRequests camera;
    EXPECT_TRUE(kit.element->HasModifier<game::FinishPlatform>());
    EXPECT_FALSE(kit.finish->Evaluated());

    // The finish hands the count back unchanged, whatever its effects.
    EXPECT_EQ(kit.element->Evaluate(37), 37);
    EXPECT_TRUE(kit.finish->Evaluated());
    EXPECT_EQ(kit.wins, 1);
    EXPECT_EQ(camera.targets, std::vector<CameraTarget*>{kit.target});
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>{HapticKind::MediumImpact});

    // The finish has been evaluated by now, so a second contact still answers with its count but
    // adds no win, camera request or haptic.
    EXPECT_EQ(kit.element->Evaluate(-4), -4);
    EXPECT_EQ(kit.wins, 1);
    EXPECT_EQ(camera.targets.size(), 1u);
    EXPECT_EQ(kit.haptics->Played().size(), 1u);
    // It never shatters.
    EXPECT_TRUE(kit.element->_visualModel->ActiveSelf());
    EXPECT_TRUE(kit.element->_hitbox->collider->Enabled());
}

// The order is part of the contract: whatever handles the win (the level flow, the saves) sees
// the level won before the camera turns to the finish, and the camera turns before the haptic.
TEST(FinishPlatform, TheWinIsRaisedBeforeTheCameraTurnsAndTheCameraBeforeTheHaptic) {
    Kit kit;
    kit.BuildAndRun();
    // Subscribed before onCamera, so this list has already grown when onCamera runs. The win entry
    // reading 0 requests shows that the camera had not been asked yet.
    CameraRequests camera;
    std::vector<std::string> order;
    kit.win.BindEvent(tarnwick::Runtime::IEventBinder<>::Callback::Lambda(&order, [&] {
        order.push_back("win, camera requests " + std::to_string(camera.targets.size()) +
                        ", haptics " + std::to_string(kit.haptics->Played().size()));
    }));
    // Kept in a variable so that the same delegate can be removed below. It captures locals by
    // reference and must not stay on the static event after the test.
    const auto onCamera = engine::Delegate<void(CameraTarget*)>::Lambda(&kit, [&](CameraTarget*) {
        order.push_back("camera, haptics " + std::to_string(kit.haptics->Played().size()));
    });
    CameraTarget::onChange.Add(onCamera);
    kit.element->Evaluate(37);
    CameraTarget::onChange.Remove(onCamera);
    EXPECT_EQ(order,
              (std::vector<std::string>{"win, camera requests 0, haptics 0", "camera, haptics 0"}));
    // Both entries saw 0 haptics, so the one counted here was played after the camera request.
    EXPECT_EQ(kit.haptics->Played().size(), 1u);
}

TEST(FinishPlatform, TheWinHapticIsAuthored) {
    Kit kit;
    {
        engine::BuildScope scope;
        kit.Build();
        // Set while the scope is still open. The first test shows that an untouched finish plays
        // MediumImpact.
        kit.finish->_onWin = HapticKind::Success;
    }
    kit.runtime.RunFrames(1);
    kit.element->Evaluate(1);
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>{HapticKind::Success});
}

TEST(FinishPlatform, ThePathIsAQuadraticCurveOverTheRaisedMidpoint) {
    Kit kit;
    kit.BuildAndRun();
    // The start and the landing have their midpoint at (2, -100, 1), and the jump height lifts it
    // to y -94. At 0.5 the weights are 1/4, 1/2 and 1/4, so y is -22.5 - 47 - 27.5 = -97. At 0.25
    // they are 0.5625, 0.375 and 0.0625, which gives y -92.75.
    const Vector3 start(0, -90, 0);
    // Landing at (4, -110, 2), 6 units of jump height: the control point is (2, -94, 1).
    ExpectNear(kit.finish->GetPath(start, 0.0f), start);
    ExpectNear(kit.finish->GetPath(start, 1.0f), {4, -110, 2});
    // Progress outside 0 to 1 is held at the nearer end, so the curve does not run on past the
    // landing or back before the start.
    ExpectNear(kit.finish->GetPath(start, 2.0f), {4, -110, 2});
    ExpectNear(kit.finish->GetPath(start, -1.0f), start);
    ExpectNear(kit.finish->GetPath(start, 0.5f), {2, -97, 1});
    ExpectNear(kit.finish->GetPath(start, 0.25f), {1, -92.75f, 0.5f});
    // The landing point is read where it is now.
    kit.landing->GetTransform().SetPosition({0, -120, 0});
    ExpectNear(kit.finish->GetPath(start, 1.0f), {0, -120, 0});
}

TEST(FinishPlatform, ALandedSegmentRidesTheTruckAndFillsTheGaugeGradually) {
    Kit kit;
    kit.BuildAndRun();
    auto& segment = engine::SceneObject::Create("segment");
    segment.GetTransform().SetPosition({5, -109, 3});
    kit.finish->AddPlayerSegment(segment, 0.5f);
    // The segment changes parent but keeps its world position, so it does not jump when it lands.
    EXPECT_EQ(segment.GetTransform().Parent(), &kit.truck->GetTransform());
    ExpectNear(segment.GetTransform().Position(), {5, -109, 3});
    // Only the target moves at once; the shown weight stays at 0 until frames run.
    EXPECT_FLOAT_EQ(kit.weights->TargetedWeight(), 0.5f);
    EXPECT_FLOAT_EQ(kit.weights->CurrentWeight(), 0.0f);

    float last = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        kit.runtime.RunFrames(1);
        // Strictly rising and never above the target: the gauge approaches 0.5 without a pause or
        // an overshoot over the 20 frames, which is 2.0 of time.
        EXPECT_GT(kit.weights->CurrentWeight(), last);
        EXPECT_LE(kit.weights->CurrentWeight(), 0.5f);
        last = kit.weights->CurrentWeight();
    }
    EXPECT_NEAR(last, 0.5f, 1e-4f);
}

TEST(FinishPlatform, StartingTheTruckMovementStartsTheTruck) {
    Kit kit;
    kit.BuildAndRun();
    EXPECT_FALSE(kit.trails[0]->Owner().ActiveSelf());
    kit.finish->StartTruckMovement();
    EXPECT_TRUE(kit.trails[0]->Owner().ActiveSelf());
    // Twelve frames make 1.2, past the start delay of 1.0, so the truck has had time to leave its
    // starting z of 2.
    kit.runtime.RunFrames(12);
    EXPECT_GT(kit.truck->GetTransform().Position().z, 2.0f);
}

}  // namespace
