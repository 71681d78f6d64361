/*
 * Follows the drag lesson through a whole interface scene driven by events, frames, taps and
 * drags. A level start shows it while dragTaught is false; the first drag sets that value, which
 * hides the lesson at once and keeps it hidden on later starts. The end of a level hides it
 * without setting the value, so it returns on the retry.
 */
#include "content/ui/DragLesson.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutRect.h"
#include "tests/content/ui/InterfaceSceneKit.h"

namespace content {
namespace {

using testing::InterfaceSceneKit;

bool Shown(InterfaceSceneKit& ui) {
    return ui.Named("drag_lesson").IsActiveInTree();
}
float FingerX(InterfaceSceneKit& ui) {
    return ui.RectIn("drag_lesson", "finger").AnchorOffset().x;
}

TEST(DragLesson, ShowsFromTheStartUntilTheFirstDragAndNeverAgain) {
    InterfaceSceneKit ui;
    EXPECT_FALSE(Shown(ui)) << "not on the start screen";
    ui.game.level.levelStart->Invoke();
    ui.runtime.RunFrames(1);
    ASSERT_TRUE(Shown(ui));
    // A quarter of a swing takes the finger all the way to one side.
    ui.runtime.RunFrames(24);
    EXPECT_NEAR(std::abs(FingerX(ui)), DragLesson::kSwing, 5.0f);
    // Taps are not drags.
    ui.Tap({270.0f, 480.0f});
    EXPECT_TRUE(Shown(ui));
    EXPECT_FALSE(ui.game.dragTaught->Value());
    ui.Drag(0.3f, 10);
    EXPECT_TRUE(ui.game.dragTaught->Value());
    EXPECT_FALSE(Shown(ui));
    // The next level, and the one after a fail: the lesson is learned.
    ui.game.level.levelFail->Invoke();
    ui.game.afterLevelLoad->Invoke();
    ui.game.level.levelStart->Invoke();
    ui.runtime.RunFrames(5);
    EXPECT_FALSE(Shown(ui));
}

TEST(DragLesson, ALevelThatEndsHidesItAndAPauseHoldsIt) {
    InterfaceSceneKit ui;
    ui.game.level.levelStart->Invoke();
    ui.runtime.RunFrames(10);
    ui.game.paused->SetValue(true);
    // Exact equality after ten more frames holds only if the swing does not advance at all while
    // paused.
    const float held = FingerX(ui);
    ui.runtime.RunFrames(10);
    EXPECT_EQ(FingerX(ui), held);
    ui.game.paused->SetValue(false);
    // No frame runs before the check, so the lesson must hide within the event itself.
    ui.game.level.levelFail->Invoke();
    EXPECT_FALSE(Shown(ui));
    EXPECT_FALSE(ui.game.dragTaught->Value()) << "still to be learned on the retry";
    ui.game.level.levelStart->Invoke();
    EXPECT_TRUE(Shown(ui));
}

TEST(DragLesson, APlayerWhoHasDraggedBeforeNeverSeesIt) {
    InterfaceSceneKit ui;
    ui.game.dragTaught->SetValue(true);
    ui.game.level.levelStart->Invoke();
    ui.runtime.RunFrames(5);
    EXPECT_FALSE(Shown(ui));
}

}  // namespace
}  // namespace content
