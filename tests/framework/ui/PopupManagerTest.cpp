/*
 * Drives the popup manager through a kit that supplies a runtime, a camera, an event and a log.
 * Raising the event or calling DoPopup takes an element from the pool, dresses it from the request
 * and starts its flight; running frames moves it until it lands and goes back to the pool. The
 * expectations count frames at 60 per second, so the default flight of 400 units upward takes 60
 * frames. Tests built on the fixture start initialized and must end with no error logged, while
 * those that need another setup build the kit themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Curve.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaling.h"
#include "framework/utilities/GraphicExt.h"
#include "tests/framework/ui/PopupKit.h"

using engine::Vector2;
using engine::Vector3;
using tarnwick::Extensions::GraphicExt;
using tarnwick::Runtime::UI::PopupEventData;
using ui_test::PopupBehaviour;
using ui_test::PopupKit;
using ui_test::PopupManager;

namespace {

// A point straight in front of the kit's camera; it projects to the screen centre, so a popup
// raised here starts at offset (0, 0).
const Vector3 kAhead(0, 0, 10);

class PopupManagerTest : public testing::Test {
protected:
    PopupManagerTest() { EXPECT_TRUE(kit.manager.Initialize()); }
    // Checked after every fixture test, so a test that expects an error line can't use this
    // fixture.
    ~PopupManagerTest() override { EXPECT_TRUE(kit.log->Texts(engine::LogLevel::Error).empty()); }
    Vector2 Position(PopupBehaviour& popup) { return popup.layoutRect->AnchorOffset(); }

    PopupKit kit;
};

TEST_F(PopupManagerTest, InitializeMakesAPersistentOverlayCanvasAndAnEmptyPool) {
    engine::Canvas* canvas = kit.manager.PopupsCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Owner().Name(), "popups");
    EXPECT_TRUE(canvas->Owner().GetScene().IsPersistent());
    EXPECT_TRUE(canvas->IsRoot());
    EXPECT_EQ(canvas->UiScale(), 1.0f);
    ASSERT_NE(canvas->FindComponent<engine::CanvasScaling>(), nullptr);
    // Size is the pool's capacity and TotalCount the elements made so far: nothing is created
    // until the first request.
    EXPECT_EQ(kit.manager.PopupPool()->Size(), 200);
    EXPECT_EQ(kit.manager.PopupPool()->TotalCount(), 0);

    // While one manager is initialized, a second one is refused and gets no canvas, and repeating
    // Initialize on the first is refused as well.
    auto& second = kit.runtime.Assets().Create<PopupManager>("second");
    EXPECT_FALSE(second.Initialize());
    EXPECT_EQ(second.PopupsCanvas(), nullptr);
    EXPECT_FALSE(kit.manager.Initialize()) << "once is enough";
}

TEST_F(PopupManagerTest, AWorldPopupStartsAtItsOffsetFromTheScreenCentre) {
    kit.event.Invoke(kAhead, "+3");
    EXPECT_EQ(Position(kit.Only()), Vector2(0, 0));
    // The pixel lies 100 to the right of the centre, 370 - 270, and at a UI scale of 1 that
    // becomes an anchor offset of 100.
    const Vector3 right = kit.camera.ScreenToWorld({370, 480, 10});
    kit.event.Invoke(right, "*2");
    EXPECT_NEAR(Position(kit.Out(1)).x, 100.0f, 1e-3f);
    EXPECT_NEAR(Position(kit.Out(1)).y, 0.0f, 1e-3f);
}

TEST_F(PopupManagerTest, WithoutAWorldPositionItStartsAtTheCanvasOrigin) {
    // The leading false says the request has no world position, so the point (3, 4, 10) must be
    // ignored.
    kit.event.Invoke(false, {3, 4, 10}, "-4", false, engine::Color::White());
    EXPECT_EQ(Position(kit.Only()), Vector2(0, 0));
}

TEST_F(PopupManagerTest, APopupIsDressedFromTheRequest) {
    engine::Screen::SetSize(1080, 1920);
    auto& texture = kit.runtime.Assets().Create<engine::Texture>("icons", 8, 8);
    auto& sprite =
        kit.runtime.Assets().Create<engine::Sprite>("icon", texture, engine::Rect(0, 0, 8, 8));
    PopupEventData data;
    data.text = "/2";
    data.color = engine::Color(1, 0, 0, 1);
    data.sprite = sprite;
    kit.manager.DoPopup(data);
    PopupBehaviour& popup = kit.Only();
    EXPECT_EQ(popup.text->Text(), "/2");
    EXPECT_EQ(popup.text->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(popup.image->GetSprite(), &sprite);
    EXPECT_EQ(popup.opacityGroup->Alpha(), 0.0f);
    // The width follows the screen, here 108 for a screen 1080 wide, while the height stays as the
    // template has it.
    EXPECT_FLOAT_EQ(popup.layoutRect->GetRect().width, 108.0f);
    EXPECT_EQ(popup.layoutRect->GetRect().height, 80.0f) << "the template's height";
    EXPECT_TRUE(popup.Owner().GetTransform().IsChildOf(kit.manager.PopupsCanvas()->GetTransform()));

    // The first popup is still out, so this request gets a second element. A null sprite must put
    // the transparent texture on the image.
    data.sprite = nullptr;
    kit.manager.DoPopup(data);
    EXPECT_EQ(kit.Out(1).image->GetSprite(), &GraphicExt::TransparentTexture());
}

TEST_F(PopupManagerTest, ItRisesAndFadesInThenGoesBackToThePoolForTheNextRequest) {
    kit.event.Invoke(kAhead, "+3");
    PopupBehaviour& popup = kit.Only();
    // Half of the 60-frame flight: 400 * 0.5 = 200 units up and an alpha of 0.5.
    kit.runtime.RunFrames(30);
    EXPECT_NEAR(Position(popup).y, 200.0f, 0.01f);
    EXPECT_NEAR(popup.opacityGroup->Alpha(), 0.5f, 1e-4f);
    // Brings the total to 61 frames, one past the flight's length. The landed element is inactive
    // but keeps its end values, position (0, 400) and alpha 1, until it is used again.
    kit.runtime.RunFrames(31);
    EXPECT_EQ(kit.OutCount(), 0);
    EXPECT_FALSE(popup.Owner().ActiveSelf());
    EXPECT_EQ(Position(popup), Vector2(0, 400));
    EXPECT_EQ(popup.opacityGroup->Alpha(), 1.0f);

    kit.event.Invoke(kAhead, "+5");
    EXPECT_EQ(&kit.Only(), &popup) << "the same element, from the pool";
    EXPECT_EQ(kit.manager.PopupPool()->TotalCount(), 1);
    EXPECT_EQ(popup.text->Text(), "+5");
    // Reuse has to reset both position and alpha, or the popup would begin where the last flight
    // ended.
    EXPECT_EQ(Position(popup), Vector2(0, 0));
    EXPECT_EQ(popup.opacityGroup->Alpha(), 0.0f);
}

TEST_F(PopupManagerTest, ARequestCanBringItsOwnTweenSettings) {
    // The settings are written into the event's own data, and the Invoke below carries them along
    // with its new position and text.
    PopupEventData& data = kit.event.data();
    data.overrideTweeningSettings = true;
    data.tweenSettings.duration = 0.5f;
    data.tweenSettings.offset = {100, 0};
    // Up to full opacity at the half and back to nothing at the end.
    data.tweenSettings.alphaCurve = engine::Curve({{0, 0}, {0.5f, 1}, {1, 0}});
    kit.event.Invoke(kAhead, "x");
    PopupBehaviour& popup = kit.Only();
    // 15 frames are 0.25 s, half of the 0.5 s duration: 100 * 0.5 = 50 along x, with the alpha
    // curve at its peak.
    kit.runtime.RunFrames(15);
    EXPECT_NEAR(Position(popup).x, 50.0f, 0.01f);
    EXPECT_NEAR(popup.opacityGroup->Alpha(), 1.0f, 1e-3f);
    kit.runtime.RunFrames(16);
    EXPECT_EQ(kit.OutCount(), 0);
    EXPECT_EQ(Position(popup), Vector2(100, 0));
    EXPECT_EQ(popup.opacityGroup->Alpha(), 0.0f);
}

TEST_F(PopupManagerTest, ThePositionCurveCanOvershootTheOffset) {
    // The curve scales the offset and isn't cut at 1: halfway it gives 0.75, so 400 * 0.75 = 300,
    // and at the end 1.5, so 600.
    kit.manager._defaultTweening.positionCurve = engine::Curve::Linear(0, 0, 1, 1.5f);
    kit.event.Invoke(kAhead, "x");
    PopupBehaviour& popup = kit.Only();
    kit.runtime.RunFrames(30);
    EXPECT_NEAR(Position(popup).y, 300.0f, 0.01f);
    kit.runtime.RunFrames(31);
    EXPECT_EQ(Position(popup), Vector2(0, 600));
}

// Both raises go through the same event, yet the first popup must keep its own text after the
// second raise.
TEST_F(PopupManagerTest, TwoRaisesInOneFrameGiveTwoPopupsWithTheirOwnTexts) {
    kit.event.Invoke(kAhead, "+3");
    kit.event.Invoke(kAhead, "-4");
    ASSERT_EQ(kit.OutCount(), 2);
    EXPECT_EQ(kit.Out(0).text->Text(), "+3");
    EXPECT_EQ(kit.Out(1).text->Text(), "-4");
    EXPECT_NE(&kit.Out(0), &kit.Out(1));
}

TEST_F(PopupManagerTest, RandomTextComesFromTheListOrReadsNull) {
    PopupEventData& data = kit.event.data();
    // The second true asks for random text, so "unused" is never shown. With an empty list the
    // popup reads "NULL"; a list of one entry makes the pick predictable.
    kit.event.Invoke(true, kAhead, "unused", true, engine::Color::White());
    EXPECT_EQ(kit.Only().text->Text(), "NULL");
    data._randomText = {"Great!"};
    kit.event.Invoke(true, kAhead, "unused", true, engine::Color::White());
    EXPECT_EQ(kit.Out(1).text->Text(), "Great!");
}

// Destruct only stops the listening. A raise then reaches nobody, but DoPopup still finds the
// canvas and the pool.
TEST_F(PopupManagerTest, AfterDestructRaisesShowNothingButDirectCallsStillDo) {
    EXPECT_TRUE(kit.manager.Destruct());
    kit.event.Invoke(kAhead, "+3");
    EXPECT_EQ(kit.OutCount(), 0);
    kit.manager.DoPopup(kit.event.data());
    EXPECT_EQ(kit.OutCount(), 1) << "the canvas and the pool stay";
}

TEST_F(PopupManagerTest, APopupTakenBackEarlyIsNotReturnedByItsOldFlight) {
    // Fills the pool to its capacity of 200, so the next request can be served only by taking back
    // a popup in flight.
    for (int i = 0; i < 200; ++i) kit.event.Invoke(kAhead, "+1");
    kit.runtime.RunFrames(30);
    PopupBehaviour& newest = kit.Out(199);
    kit.event.Invoke(kAhead, "+2");
    EXPECT_EQ(&kit.Out(199), &newest) << "a full pool takes back the most recent popup";
    EXPECT_EQ(kit.manager.PopupPool()->TotalCount(), 200);
    // The first flights have now run 30 + 31 = 61 frames. If the old flight of the reused popup
    // were still alive, it would return the popup to the pool here, in the middle of its second
    // flight.
    kit.runtime.RunFrames(31);
    ASSERT_EQ(kit.OutCount(), 1) << "the others have landed";
    EXPECT_EQ(&kit.Only(), &newest);
    EXPECT_EQ(newest.text->Text(), "+2");
    // 400 * 31 / 60 = 206.667, counted from the second raise.
    EXPECT_NEAR(Position(newest).y, 206.667f, 0.01f) << "31 frames into its second flight";
    kit.runtime.RunFrames(30);
    EXPECT_EQ(kit.OutCount(), 0);
}

TEST_F(PopupManagerTest, APopupDestroyedInFlightEndsItsTweensQuietly) {
    kit.event.Invoke(kAhead, "+3");
    kit.runtime.RunFrames(5);
    engine::Destroy(kit.Only().Owner());
    // Runs well past the 60-frame flight, so a tween still holding the destroyed element would
    // have to show itself. The pool must no longer count the element, and the fixture checks that
    // no error was logged.
    kit.runtime.RunFrames(70);
    EXPECT_EQ(kit.manager.PopupPool()->TotalCount(), 0);
    EXPECT_EQ(engine::Tweens::System().ActiveCount(), 0);
}

TEST(PopupManagerEvents, ItListensToEveryEventOfItsListUntilDestruct) {
    PopupKit kit;
    auto& other = kit.runtime.Assets().Create<ui_test::PopupEvent>("crowd_popup");
    // The list is extended before Initialize, which is why this test can't use the fixture: its
    // constructor has already initialized the manager.
    kit.manager._events.push_back(other);
    ASSERT_TRUE(kit.manager.Initialize());
    kit.event.Invoke(kAhead, "+3");
    other.Invoke(kAhead, "Great!");
    ASSERT_EQ(kit.OutCount(), 2);
    EXPECT_EQ(kit.Out(1).text->Text(), "Great!");
    ASSERT_TRUE(kit.manager.Destruct());
    kit.event.Invoke(kAhead, "+3");
    other.Invoke(kAhead, "Great!");
    // No frames run in this test, so the two earlier popups are still out and a count of 2 means
    // that neither raise added one.
    EXPECT_EQ(kit.OutCount(), 2);
}

TEST(PopupManagerFailures, WithoutInitializeOrACameraThereAreErrorLines) {
    PopupKit kit;
    kit.manager.DoPopup(kit.event.data());
    EXPECT_EQ(
        kit.log->Texts(engine::LogLevel::Error),
        std::vector<std::string>{"PopupManager 'popup_manager': popups need Initialize first"});
    kit.log->Clear();
    ASSERT_TRUE(kit.manager.Initialize());
    // Without a main camera the world position can't be projected: one error is logged and the
    // popup still appears, at the canvas origin.
    kit.camera.SetMain(false);
    kit.event.Invoke({5, 5, 10}, "+3");
    EXPECT_EQ(kit.log->Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(kit.Only().layoutRect->AnchorOffset(), Vector2(0, 0));
}

}  // namespace
