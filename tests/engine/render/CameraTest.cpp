/*
 * Checks how the camera maps world points to the screen and back, which camera counts as the main
 * one, and how the safe area is clipped. The fixture sizes the screen to 540 by 960 before it adds
 * a main camera, and expected pixels such as the centre (270, 480) follow from that size. The
 * screen's settings are static, so a test that overrides one has to undo it.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

class CameraTest : public testing::Test {
protected:
    CameraTest() {
        Screen::SetSize(540, 960);
        camera = &SceneObject::Create("camera").Attach<Camera>();
        camera->SetMain(true);
    }
    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectsAheadToTheCentreWithPositiveXToTheRight) {
    const Vector3 centre = camera->WorldToScreen({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreen({1, 0, 10}).x, 270.0f);
    EXPECT_GT(camera->WorldToScreen({0, 1, 10}).y, 480.0f);
}

TEST_F(CameraTest, TheFieldOfViewSpansTheScreenHeight) {
    camera->SetFieldOfView(90.0f);
    // At 90 degrees the top edge at depth 10 is 10 units up.
    EXPECT_NEAR(camera->WorldToViewport({0, 10, 10}).y, 1.0f, 1e-4f);
    // Half of 60 degrees is 30, so the top edge at depth 10 is 10 * tan(30), about 5.77 units up.
    camera->SetFieldOfView(60.0f);
    EXPECT_NEAR(camera->WorldToViewport({0, 10 * std::tan(glm::radians(30.0f)), 10}).y, 1.0f,
                1e-4f);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    camera->GetTransform().SetPosition({1, 2, 3});
    camera->GetTransform().SetRotation(EulerDegrees({25, 40, 0}));
    const Vector3 screen(100, 700, 7.5f);
    const Vector3 world = camera->ScreenToWorld(screen);
    const Vector3 back = camera->WorldToScreen(world);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    EXPECT_NEAR(back.z, screen.z, 1e-3f);
    const Ray ray = camera->RayThroughScreen({100, 700});
    // Depth is not compared: 4 is a length along a slanted ray, not a distance along the view.
    const Vector3 onRay = camera->WorldToScreen(ray.GetPoint(4.0f));
    EXPECT_NEAR(onRay.x, 100.0f, 1e-2f);
    EXPECT_NEAR(onRay.y, 700.0f, 1e-2f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneMarkedMain) {
    auto& second = SceneObject::Create("second").Attach<Camera>();
    second.SetMain(true);
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetMain(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TheSafeAreaStaysOnTheScreen) {
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 960));
    // This reaches up to 80 + 2000 = 2080, past the screen's 960, so the height is cut to 960 - 80
    // = 880.
    Screen::SetSafeAreaOverride(Rect(0, 80, 540, 2000));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 80, 540, 880));
    Screen::SetSafeAreaOverride(std::nullopt);
}

}  // namespace
}  // namespace engine
