/*
 * Checks that a stretched hud root passed to HudSafeArea, or a single element wrapped by it, ends
 * up inside the screen's safe area. Tests that need a notch override the safe area before the hud
 * is added, build rectangles under the kit's canvas and then read anchors or pixel corners back.
 * Pixel y grows upward, corner 0 is the low left and corner 2 the high right, so a notch at the
 * top lowers the y of corner 2.
 */
#include "content/ui/HudSafeArea.h"

#include <gtest/gtest.h>

#include "content/ui/InterfaceParts.h"
#include "engine/core/BuildScope.h"
#include "tests/content/ui/ScreenKit.h"

namespace content {
namespace {

TEST(HudSafeArea, TheHudRootCoversExactlyTheSafeAreaOfANotchedScreen) {
    testing::ScreenKit kit;
    engine::Screen::SetSize(1080, 2340);
    engine::Screen::SetSafeAreaOverride(engine::Rect(0.0f, 80.0f, 1080.0f, 2200.0f));
    auto& hud = InterfaceParts::Stretch(kit.canvas.GetTransform(), "hud");
    // A size offset left on the rectangle would move its edges away from the anchors, so the
    // corner checks below hold only if Add clears it.
    hud.SetSizeOffset({12.0f, 12.0f});
    HudSafeArea::Add(hud);
    EXPECT_FLOAT_EQ(hud.LowAnchor().x, 0.0f);
    // The area begins 80 pixels up and is 2200 high, so its top is at 2280; anchors are these
    // pixels divided by the screen's height of 2340.
    EXPECT_FLOAT_EQ(hud.LowAnchor().y, 80.0f / 2340.0f);
    EXPECT_FLOAT_EQ(hud.HighAnchor().x, 1.0f);
    EXPECT_FLOAT_EQ(hud.HighAnchor().y, 2280.0f / 2340.0f);
    engine::Vector2 corners[4];
    hud.GetScreenCorners(corners);
    EXPECT_NEAR(corners[0].y, 80.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 2280.0f, 0.01f);
    // The screen's size is static state that outlives the kit, so the usual 540 x 960 is put back.
    engine::Screen::SetSize(540, 960);
}

TEST(HudSafeArea, AnElementAgainstTheTopStaysBelowTheNotch) {
    testing::ScreenKit kit;
    // A notch of 60 pixels at the top and rounded corners of 20 on the sides.
    engine::Screen::SetSafeAreaOverride(engine::Rect(20.0f, 0.0f, 500.0f, 900.0f));
    engine::LayoutRect* placed = nullptr;
    {
        // As a scene builder makes them.
        const engine::BuildScope scope;
        auto& hud = InterfaceParts::Stretch(kit.canvas.GetTransform(), "hud");
        HudSafeArea::Add(hud);
        // With its anchor at the parent's top right and no offset, the box touches the safe area's
        // corner: x = 20 + 500 = 520, y = 900.
        placed = &InterfaceParts::Box(hud.GetTransform(), "top", {1.0f, 1.0f}, {0.0f, 0.0f},
                                      {100.0f, 100.0f});
    }
    const engine::LayoutRect& top = *placed;
    engine::Vector2 corners[4];
    top.GetScreenCorners(corners);
    EXPECT_NEAR(corners[2].x, 520.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 900.0f, 0.01f);
}

TEST(HudSafeArea, AWrappedElementKeepsItsPlaceAmongItsSiblingsAndMovesBelowTheNotch) {
    testing::ScreenKit kit;
    engine::Screen::SetSafeAreaOverride(engine::Rect(0.0f, 0.0f, 540.0f, 900.0f));
    auto& first = InterfaceParts::Stretch(kit.canvas.GetTransform(), "first");
    auto& label = InterfaceParts::Box(kit.canvas.GetTransform(), "label", {0.5f, 1.0f},
                                      {0.0f, -20.0f}, {200.0f, 100.0f});
    auto& last = InterfaceParts::Stretch(kit.canvas.GetTransform(), "last");
    // Wrap puts a new parent at the label's old index and moves the label under it, so the canvas
    // still has three children and `last` keeps its index.
    HudSafeArea::Wrap(label);
    const engine::Transform& canvas = kit.canvas.GetTransform();
    ASSERT_EQ(canvas.ChildCount(), 3);
    EXPECT_EQ(&canvas.Child(0), &first.GetTransform());
    EXPECT_EQ(canvas.Child(1).Owner().Name(), "label_safe_area");
    EXPECT_EQ(&canvas.Child(2), &last.GetTransform());
    EXPECT_EQ(label.GetTransform().Parent(), &canvas.Child(1));
    engine::Vector2 corners[4];
    label.GetScreenCorners(corners);
    // 20 design units (10 pixels) below the safe area's top.
    EXPECT_NEAR(corners[2].y, 890.0f, 0.01f);
    // 200 design units are 100 pixels on this screen, so a label centred on x = 270 starts at 220.
    EXPECT_NEAR(corners[0].x, 220.0f, 0.01f);
}

TEST(HudSafeArea, WithoutANotchTheHudCoversTheScreen) {
    testing::ScreenKit kit;
    auto& hud = InterfaceParts::Stretch(kit.canvas.GetTransform(), "hud");
    // An offset from before Add must not survive it, or the hud would stand beside the screen's
    // edges.
    hud.SetAnchorOffset({5.0f, 5.0f});
    HudSafeArea::Add(hud);
    engine::Vector2 corners[4];
    hud.GetScreenCorners(corners);
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, 540.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 960.0f, 0.01f);
}

}  // namespace
}  // namespace content
