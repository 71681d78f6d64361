/*
 * Checks that the fitter turns the screen's safe area, given in pixels, into anchors given as
 * fractions of the screen. Each test overrides the safe area first and then builds an element,
 * because the fit happens once, at creation; later changes need a call to Fit. The screen settings
 * are global, so the fixture puts them back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/SafeAreaFitter.h"

using engine::Rect;
using engine::Screen;
using engine::Vector2;
using tarnwick::Runtime::UI::SafeAreaFitter;

namespace {

// A phone-sized screen with a simulated notch; the screen is put back afterwards.
class SafeAreaFitterTest : public testing::Test {
protected:
    SafeAreaFitterTest() {
        // The size is set before the canvas is attached, so the canvas starts with the phone's
        // dimensions.
        Screen::SetSize(1080, 2340);
        canvasObject.Attach<engine::LayoutRect>();
        canvasObject.Attach<engine::Canvas>();
    }
    ~SafeAreaFitterTest() override {
        // The override is cleared as well as the size, or later tests would run with this notch.
        Screen::SetSafeAreaOverride(std::nullopt);
        Screen::SetSize(540, 960);
    }

    // A full-size element with zero offsets and a fitter, made at once.
    SafeAreaFitter& MakeFitted(engine::LayoutRect*& hud) {
        // The fitter needs its target when it activates, which happens as this scope closes. The
        // anchors are therefore already fitted when the caller gets the reference.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("hud", &canvasObject.GetTransform());
        hud = &object.Attach<engine::LayoutRect>();
        hud->SetAnchors({0, 0}, {1, 1});
        hud->SetSizeOffset({0, 0});
        auto& fitter = object.Attach<SafeAreaFitter>();
        fitter.m_target = *hud;
        return fitter;
    }

    engine::Runtime runtime;
    engine::SceneObject& canvasObject = engine::SceneObject::Create("canvas");
};

// A safe area in pixels, as x, y, width and height, with the two anchors it must give.
struct NotchCase {
    Rect safeArea;
    Vector2 lowAnchor, highAnchor;
};

TEST_F(SafeAreaFitterTest, AnchorsBecomeTheSafeAreaAsFractionsOfTheScreen) {
    // Low is the corner divided by the screen size, high is corner plus size: 80 / 2340 = 0.034188
    // and (80 + 2200) / 2340 = 0.974359. In the last case 1980 / 1080 is above 1 and is cut to 1.
    const NotchCase cases[] = {
        {{0, 80, 1080, 2200}, {0.0f, 0.034188034f}, {1.0f, 0.974358974f}},
        {{0, 0, 1080, 2340}, {0, 0}, {1, 1}},
        {{54, 117, 972, 2106}, {0.05f, 0.05f}, {0.95f, 0.95f}},
        // More than the screen is cut to it.
        {{-20, -20, 2000, 3000}, {0, 0}, {1, 1}},
    };
    for (const NotchCase& c : cases) {
        Screen::SetSafeAreaOverride(c.safeArea);
        engine::LayoutRect* hud = nullptr;
        // A new element for each case, as an existing one wouldn't follow the changed override.
        MakeFitted(hud);
        EXPECT_FLOAT_EQ(hud->LowAnchor().x, c.lowAnchor.x) << c.safeArea.y;
        EXPECT_FLOAT_EQ(hud->LowAnchor().y, c.lowAnchor.y) << c.safeArea.y;
        EXPECT_FLOAT_EQ(hud->HighAnchor().x, c.highAnchor.x) << c.safeArea.y;
        EXPECT_FLOAT_EQ(hud->HighAnchor().y, c.highAnchor.y) << c.safeArea.y;
    }
}

TEST_F(SafeAreaFitterTest, AnElementWithZeroOffsetsCoversExactlyTheSafeArea) {
    Screen::SetSafeAreaOverride(Rect(0, 80, 1080, 2200));
    engine::LayoutRect* hud = nullptr;
    MakeFitted(hud);
    hud->SetAnchorOffset({0, 0});
    Vector2 corners[4];
    hud->GetScreenCorners(corners);
    // Corner 0 is the low one and corner 2 the one opposite; the upper edge is 80 + 2200 = 2280.
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 80.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1080.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2280.0f, 1e-3f);
}

TEST_F(SafeAreaFitterTest, ItFitsOnceAtCreationAndAgainOnlyWhenAsked) {
    Screen::SetSafeAreaOverride(Rect(0, 80, 1080, 2200));
    engine::LayoutRect* hud = nullptr;
    SafeAreaFitter& fitter = MakeFitted(hud);
    // Non-zero offsets, set after the first fit, show whether the second fit touches anything
    // besides the anchors.
    hud->SetAnchorOffset({7, 9});
    hud->SetSizeOffset({-10, -10});

    // Turned to landscape with the notch on the left.
    Screen::SetSize(2340, 1080);
    Screen::SetSafeAreaOverride(Rect(117, 0, 2223, 1080));
    // Frames pass with the new screen in place, and the anchors must not move by themselves.
    runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(hud->LowAnchor().y, 0.034188034f) << "still the first fit";
    fitter.Fit();
    // The notch is now on the x axis: 117 / 2340 = 0.05 on the left, and (117 + 2223) / 2340 = 1
    // on the right.
    EXPECT_FLOAT_EQ(hud->LowAnchor().x, 0.05f);
    EXPECT_FLOAT_EQ(hud->LowAnchor().y, 0.0f);
    EXPECT_FLOAT_EQ(hud->HighAnchor().x, 1.0f);
    EXPECT_FLOAT_EQ(hud->HighAnchor().y, 1.0f);
    EXPECT_EQ(hud->AnchorOffset(), Vector2(7, 9)) << "position and offsets are left alone";
    EXPECT_EQ(hud->SizeOffset(), Vector2(-10, -10));
}

}  // namespace
