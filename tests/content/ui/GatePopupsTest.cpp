/*
 * Raises the gates' shared event and watches the popups it produces. The PopupManager listens to
 * that event, takes a popup from its pool for each raise, moves and fades it by the tweening, and
 * puts it back at the end. The Popups fixture initializes the shared manager on top of a screen
 * kit and destructs it afterwards.
 */
#include "content/ui/GatePopups.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "game/platforms/GatePopup.h"
#include "tests/content/ui/ScreenKit.h"

namespace content {
namespace {

using tarnwick::Runtime::UI::PopupManager;

struct Popups : testing::ScreenKit {
    Popups() {
        camera.SetMain(true);
        EXPECT_TRUE(manager.Initialize());
    }
    // Manager() returns the same object each time, so a test has to undo its Initialize before the
    // next one calls it.
    ~Popups() { manager.Destruct(); }
    tarnwick::Runtime::UI::PopupBehaviour& Out(std::size_t i) {
        return *manager.PopupPool()->OutOfPoolItems().at(i);
    }
    std::size_t OutCount() { return manager.PopupPool()->OutOfPoolItems().size(); }

    engine::Camera& camera = engine::SceneObject::Create("camera").Attach<engine::Camera>();
    PopupManager& manager = GatePopups::Manager();
};

TEST(GatePopups, TheManagerIsSharedAndListensToTheGatesEvent) {
    Popups p;
    EXPECT_EQ(&GatePopups::Manager(), &p.manager);
    ASSERT_EQ(p.manager._events.size(), 1u);
    EXPECT_EQ(p.manager._events[0].Get(), &game::GatePopup::Event());
    EXPECT_FLOAT_EQ(game::GatePopup::Event().data()._width, 0.25f);
}

TEST(GatePopups, TheTweeningRisesAboutAMetreAndEndsFaded) {
    testing::ScreenKit kit;
    const auto tween = GatePopups::Tweening();
    EXPECT_FLOAT_EQ(tween.duration, 0.8f);
    EXPECT_FLOAT_EQ(tween.offset.x, 0.0f);
    EXPECT_FLOAT_EQ(tween.offset.y, 67.2f);
    EXPECT_FLOAT_EQ(tween.alphaCurve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(tween.alphaCurve.Evaluate(0.3f), 1.0f);
    EXPECT_FLOAT_EQ(tween.alphaCurve.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(tween.positionCurve.Evaluate(0.5f), 0.75f);
}

TEST(GatePopups, ARaiseShowsTheTextInItsColourRisingFromThePointAndGoesBackToThePool) {
    Popups p;
    // Straight ahead of the camera: the centre of the screen.
    game::GatePopup::Event().data().color = {0.2f, 0.8f, 0.3f, 1.0f};
    game::GatePopup::Event().Invoke(engine::Vector3(0.0f, 0.0f, 10.0f), "*2");
    ASSERT_EQ(p.OutCount(), 1u);
    auto& popup = p.Out(0);
    EXPECT_EQ(popup.text->Text(), "*2");
    EXPECT_EQ(popup.text->GetColor(), engine::Color(0.2f, 0.8f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(popup.layoutRect->GetRect().width, 135.0f) << "a quarter of 540";
    EXPECT_FLOAT_EQ(popup.layoutRect->GetRect().height, 48.0f * 1.4f);
    // At 60 frames a second the 0.8 second tween takes 48 frames. Frame 24 is halfway, where the
    // position curve gives 0.75, a rise of 67.2 * 0.75 = 50.4.
    p.runtime.RunFrames(24);
    EXPECT_FLOAT_EQ(popup.layoutRect->AnchorOffset().x, 0.0f);
    EXPECT_NEAR(popup.layoutRect->AnchorOffset().y, 67.2f * 0.75f, 0.5f);
    EXPECT_NEAR(popup.opacityGroup->Alpha(), 1.0f, 0.01f);
    // Now at frame 46 of 48, the popup has nearly faded but is still out of the pool; three more
    // frames take it past the end.
    p.runtime.RunFrames(22);
    EXPECT_LT(popup.opacityGroup->Alpha(), 0.15f);
    p.runtime.RunFrames(3);
    EXPECT_EQ(p.OutCount(), 0u);
}

TEST(GatePopups, PopupsAreOutlinedAndTheOutlineFollowsTheText) {
    Popups p;
    game::GatePopup::Event().Invoke(engine::Vector3(0.0f, 0.0f, 10.0f), "-4");
    p.runtime.RunFrames(1);
    auto& popup = p.Out(0);
    // The outline consists of child objects with a TextLabel each, so the popup's text has to
    // reach every copy.
    int outlines = 0;
    const engine::Transform& root = popup.GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).Owner().Name() == "outline") {
            ++outlines;
            auto* copy = root.Child(i).Owner().FindComponent<engine::TextLabel>();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->Text(), "-4");
        }
    EXPECT_EQ(outlines, 8);
}

TEST(GatePopups, ManyGatesInARowReuseThePool) {
    Popups p;
    for (int i = 0; i < 3; ++i) {
        game::GatePopup::Event().Invoke(engine::Vector3(0.0f, 0.0f, 10.0f), "+3");
        // Sixty frames outlast the popup's life, so it is back in the pool before the next raise
        // and one instance serves all three.
        p.runtime.RunFrames(60);
    }
    EXPECT_EQ(p.manager.PopupPool()->TotalCount(), 1);
}

}  // namespace
}  // namespace content
