/*
 * Places a camera on a circle around a label, runs a frame and checks whether CameraFacingText
 * shows, fades or hides the label. Facing builds this scene for a given angle, and its label and
 * runtime are then read directly. The label starts with an alpha of 0.8 rather than 1, so a fade
 * must scale the label's own alpha.
 */
#include "game/ui/CameraFacingText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

// A label at the origin that reads toward -z, and the main camera at `degrees` around it.
struct Facing {
    // The runtime member is initialised before this body runs, so the objects have somewhere to
    // live. At 0 degrees the camera stands at (0, 0, -5), at 90 degrees at (5, 0, 0).
    explicit Facing(float degrees) {
        const engine::BuildScope scope;
        auto& eye = engine::SceneObject::Create("camera");
        const float a = glm::radians(degrees);
        eye.GetTransform().SetPosition({5.0f * std::sin(a), 0.0f, -5.0f * std::cos(a)});
        eye.Attach<engine::Camera>().SetMain(true);
        auto& object = engine::SceneObject::Create("label");
        label = &object.Attach<engine::WorldLabel>();
        label->SetText("-12");
        label->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
        object.Attach<CameraFacingText>()._text = *label;
    }
    engine::Runtime runtime;
    engine::WorldLabel* label = nullptr;
};

TEST(CameraFacingText, ShowsALabelFacingTheCameraFadesItTowardEdgeOnAndHidesItBeyond) {
    struct Case {
        float degrees;
        bool shown;
        float alpha;
    };
    // cos 0 = 1, cos 45 = 0.71: whole; cos 63 = 0.45: half-way between 0.3 and 0.6; cos 80 and
    // anything behind: hidden.
    const Case cases[] = {{0.0f, true, 0.8f},   {45.0f, true, 0.8f},   {63.2563f, true, 0.4f},
                          {80.0f, false, 0.0f}, {135.0f, false, 0.0f}, {180.0f, false, 0.0f}};
    // At 63.2563 degrees the fade is (0.45 - 0.3) / (0.6 - 0.3) = 0.5, and half of the label's 0.8
    // is the expected 0.4. A hidden label's alpha is not checked.
    for (const Case& c : cases) {
        Facing f(c.degrees);
        f.runtime.RunFrames(1);
        EXPECT_EQ(f.label->Enabled(), c.shown) << c.degrees;
        if (c.shown) {
            EXPECT_NEAR(f.label->GetColor().a, c.alpha, 0.01f) << c.degrees;
        }
    }
}

TEST(CameraFacingText, TurningBackTowardTheCameraBringsBackTheLabelsOwnColour) {
    // At 70 degrees the cosine is about 0.34, so the first frame leaves a faint label. Getting 0.8
    // back shows that the fade starts from the original colour and not from the last faded one.
    Facing f(70.0f);
    f.runtime.RunFrames(1);
    engine::Camera::Main()->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    f.runtime.RunFrames(1);
    EXPECT_TRUE(f.label->Enabled());
    EXPECT_NEAR(f.label->GetColor().a, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace game
