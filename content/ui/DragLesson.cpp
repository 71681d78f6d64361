/*
 * Builds the dragging hint and runs it from the level's start to its first horizontal drag. Begin
 * and End set whether a level is being played, Showing combines that with the shared `taught`
 * value, and Show carries the result over to the visible object. OnFrame watches for the drag and
 * swings the finger until then.
 */
#include "content/ui/DragLesson.h"

#include <cmath>
#include <numbers>

#include "content/ui/InterfaceParts.h"
#include "content/ui/UiParts.h"
#include "content/ui/UiShapes.h"
#include "engine/core/BuildScope.h"
#include "framework/utilities/Input.h"

namespace content {

namespace {

using P = InterfaceParts;

constexpr engine::Vector2 kFingerSize{120.0f, 120.0f};
const engine::Color kRim{0.1f, 0.08f, 0.18f, 0.55f};

}  // namespace

DragLesson& DragLesson::Add(engine::Transform& parent, tarnwick::Runtime::BoolObject& taught,
                            tarnwick::Runtime::BoolObject& paused) {
    // Holds back the new component's start until its references are set; OnStart calls Show, which
    // needs `shown` to hide the lesson before any level begins.
    const engine::BuildScope scope;
    // Over the tower, below the count, clear of the gates' labels at the fall line's height.
    auto& root = P::Box(parent, "drag_lesson", {0.5f, 0.4f}, {0.0f, 0.0f}, {900.0f, 400.0f});
    engine::Transform& at = root.GetTransform();
    UiParts::OutlinedText(at, "arrows", "arrows", "\u25c0                  \u25b6", 70.0f,
                          {0.5f, 0.62f});
    auto& finger = P::Box(at, "finger", {0.5f, 0.62f}, {0.0f, 0.0f}, kFingerSize);
    P::Fill(finger, kRim).SetSprite(&UiShapes::Disc());
    auto& tip = P::Stretch(finger.GetTransform(), "tip");
    // 26 units smaller in all, so the 120-unit disc shows as a 13-unit rim around a white one of
    // 94.
    tip.SetSizeOffset({-26.0f, -26.0f});
    P::Fill(tip, engine::Color::White()).SetSprite(&UiShapes::Disc());
    UiParts::OutlinedText(at, "words", "words", "DRAG TO TURN THE TOWER", 64.0f, {0.5f, 0.15f});
    for (engine::Image* image : root.Owner().FindComponentsInSubtree<engine::Image>(true))
        image->SetTakesPointer(false);

    // Beside what it shows, so that it keeps its frame step while the lesson hides.
    engine::SceneObject& host = engine::SceneObject::Create("drag_lesson_host", &parent);
    auto& lesson = host.Attach<DragLesson>();
    lesson.taught = taught;
    lesson.paused = paused;
    lesson.finger = finger;
    lesson.shown = root.Owner();
    return lesson;
}

void DragLesson::OnStart() {
    Show();
}

// Restarts the swing from the middle, so each level's lesson begins with the same movement.
void DragLesson::Begin() {
    _playing = true;
    _clock = 0.0f;
    // The drag that started before the level did is not the lesson's.
    tarnwick::Runtime::Utilities::Input::pointerSwipeDelta();
    Show();
}

void DragLesson::End() {
    _playing = false;
    Show();
}

void DragLesson::OnFrame(float stepSeconds) {
    if (!Showing()) return;
    // Tested before the swipe is read, so while paused the lesson neither counts a drag nor
    // advances its clock.
    if (paused && paused->Value()) return;
    // Only sideways movement counts, in either direction and however small.
    if (std::fabs(tarnwick::Runtime::Utilities::Input::pointerSwipeDelta().x) > 0.0f) {
        // Must come before Show, which hides the lesson because Showing now reads the new value.
        if (taught) taught->SetValue(true);
        Show();
        return;
    }
    _clock += stepSeconds;
    // One full sine wave in 1.6 seconds: the finger is at +230 after 0.4 s, back in the middle at
    // 0.8 s and at -230 after 1.2 s.
    const float swing =
        std::sin(_clock / kSwingSeconds * 2.0f * std::numbers::pi_v<float>) * kSwing;
    if (engine::LayoutRect* moving = finger.Get()) moving->SetAnchorOffset({swing, 0.0f});
}

// Switches the object only when its state differs, so repeated calls change nothing.
void DragLesson::Show() {
    if (engine::SceneObject* root = shown.Get()) {
        const bool on = Showing();
        if (root->ActiveSelf() != on) root->SetActive(on);
    }
}

}  // namespace content
