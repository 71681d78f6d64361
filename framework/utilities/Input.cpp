/*
 * Turns the platform's raw pointer and key state into per-frame pointer values and swipe answers.
 * One static state record is shared by the whole class, and Sampled() is the gate to it, creating
 * the updater component whenever there is none. The updater's OnFrame runs Update(), which takes
 * the pointer from the platform, converts it to viewport units and derives the deltas. The getters
 * and swipe tests read those stored results, while the button, key and conversion members ask the
 * platform at the moment of the call.
 */
#include "framework/utilities/Input.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "framework/utilities/SingleExt.h"

namespace tarnwick::Runtime::Utilities {

using engine::Vector2;

struct Input::State {
    // Moves along on each held frame, so pointerSwipeDelta spans one update and not the whole drag
    // since the press.
    Vector2 lastPointerSwipedPosition{0.0f};
    float swipeThreshold = SWIPE_THRESHOLD;
    Vector2 lastPointerPosition{0.0f};
    Vector2 pointerDelta{0.0f};
    Vector2 pointerSwipeDelta{0.0f};
    bool pointerPressedLastFrame = false;
    Vector2 pointerOffsetFromCenter{0.0f};
    Vector2 pointerPosition{0.0f};
};

namespace {

// Tests false before the first use and once the component it refers to is gone, which is what
// makes Sampled() start afresh.
engine::Ref<Input::Engine> updater;

const engine::InputState* Platform() {
    const engine::InputSystem* system = engine::InputSystem::Current();
    return system != nullptr ? &system->State() : nullptr;
}

// The zero test keeps infinities and not-a-number out of the stored position while the screen size
// is unknown.
float SafeDivide(float value, int size) {
    return size != 0 ? value / static_cast<float>(size) : 0.0f;
}

}  // namespace

Input::State& Input::Sampled() {
    static State state;
    if (!updater) {
        // The static outlives the updater, so old positions and a changed swipe threshold are
        // dropped here along with it.
        state = State{};
        auto& object = engine::SceneObject::Create("input");
        updater = &object.Attach<Engine>();
        // Keeps the updater through scene changes; losing it would reset the state.
        engine::Runtime::Current().GetScenes().MakePersistent(object);
    }
    return state;
}

void Input::Engine::OnFrame(float) {
    Update();
}

void Input::Update() {
    State& s = Sampled();
    s.pointerPosition = ScreenPointToViewport(pointerScreenPosition());
    // Has to come before lastPointerPosition is overwritten below, or the delta would be zero
    // every time.
    s.pointerDelta = s.pointerPosition - s.lastPointerPosition;
    // Tested ahead of the held case so that a press only sets the starting point, and the jump
    // from the previous release point is not counted as movement.
    if (PointerPressed()) {
        s.lastPointerSwipedPosition = s.pointerPosition;
    } else if (PointerPressing()) {
        s.pointerSwipeDelta = s.pointerPosition - s.lastPointerSwipedPosition;
        s.lastPointerSwipedPosition = s.pointerPosition;
    } else if (PointerUp()) {
        s.pointerSwipeDelta = Vector2(0.0f);
    }
    s.lastPointerPosition = s.pointerPosition;
    // Maps 0..1 to −1..1: a viewport x of 0.75 gives 0.5, and the centre gives 0.
    s.pointerOffsetFromCenter =
        Vector2(2.0f * s.lastPointerPosition.x - 1.0f, 2.0f * s.lastPointerPosition.y - 1.0f);
    s.pointerPressedLastFrame = PointerPressing();
}

float Input::swipeThreshold() {
    return Sampled().swipeThreshold;
}
void Input::SetSwipeThreshold(float threshold) {
    Sampled().swipeThreshold = threshold;
}

Vector2 Input::pointerScreenPosition() {
    // Called only to make sure the updater exists; the result is not needed.
    Sampled();
    const engine::InputState* platform = Platform();
    return platform != nullptr ? platform->pointer : Vector2(0.0f);
}
Vector2 Input::pointerPosition() {
    return Sampled().pointerPosition;
}
Vector2 Input::lastPointerPosition() {
    return Sampled().lastPointerPosition;
}
Vector2 Input::pointerDelta() {
    return Sampled().pointerDelta;
}
Vector2 Input::pointerSwipeDelta() {
    return Sampled().pointerSwipeDelta;
}
Vector2 Input::pointerOffsetFromCenter() {
    return Sampled().pointerOffsetFromCenter;
}
bool Input::pointerPressedLastFrame() {
    return Sampled().pointerPressedLastFrame;
}

// On a 1920 × 1080 screen, (960, 270) becomes (0.5, 0.25). Points off the screen are not clamped.
Vector2 Input::ScreenPointToViewport(const Vector2& screenPoint) {
    Sampled();
    const engine::InputState* platform = Platform();
    const engine::Vector2Int size =
        platform != nullptr ? platform->screenSize : engine::Vector2Int(0);
    return {SafeDivide(screenPoint.x, size.x), SafeDivide(screenPoint.y, size.y)};
}

Vector2 Input::ViewportPointToScreen(const Vector2& viewportPoint) {
    Sampled();
    const engine::InputState* platform = Platform();
    const engine::Vector2Int size =
        platform != nullptr ? platform->screenSize : engine::Vector2Int(0);
    return viewportPoint * Vector2(size);
}

bool Input::PointerPressed() {
    Sampled();
    const engine::InputState* platform = Platform();
    return platform != nullptr && platform->pointerDown;
}
bool Input::PointerPressing() {
    Sampled();
    const engine::InputState* platform = Platform();
    return platform != nullptr && platform->pointerHeld;
}
bool Input::PointerUp() {
    Sampled();
    const engine::InputState* platform = Platform();
    return platform != nullptr && platform->pointerUp;
}

bool Input::GetKeyDown(engine::KeyCode key) {
    Sampled();
    const engine::InputState* platform = Platform();
    return platform != nullptr && platform->keysDown.Contains(key);
}
bool Input::GetKey(engine::KeyCode key) {
    Sampled();
    const engine::InputState* platform = Platform();
    return platform != nullptr && platform->keysHeld.Contains(key);
}
bool Input::GetKeyUp(engine::KeyCode key) {
    Sampled();
    const engine::InputState* platform = Platform();
    return platform != nullptr && platform->keysUp.Contains(key);
}

// The axis acts as a weight per component: with (1, 0, 0) a delta of (−0.03, 0.2) has length 0.03,
// which passes a threshold of 0.01. The length drops the sign, so this test alone cannot tell left
// from right.
bool Input::Swipe(const engine::Vector3& axis, float threshold) {
    const State& s = Sampled();
    if (!s.pointerPressedLastFrame || !PointerPressing()) return false;
    const Vector2 weighted(axis.x * s.pointerDelta.x, axis.y * s.pointerDelta.y);
    return glm::length(weighted) > Extensions::SingleExt::ClampNoRef(threshold, 0.0f, 1.0f);
}

bool Input::HorizontalSwipe(float threshold) {
    return Swipe(engine::Vector3(1, 0, 0), threshold);
}
bool Input::VerticalSwipe(float threshold) {
    return Swipe(engine::Vector3(0, 1, 0), threshold);
}
bool Input::UpSwipe(float threshold) {
    return VerticalSwipe(threshold) && Sampled().pointerDelta.y > threshold;
}
bool Input::BottomSwipe(float threshold) {
    return VerticalSwipe(threshold) && Sampled().pointerDelta.y < threshold;
}
bool Input::LeftSwipe(float threshold) {
    return HorizontalSwipe(threshold) && Sampled().pointerDelta.x < threshold;
}
bool Input::RightSwipe(float threshold) {
    return HorizontalSwipe(threshold) && Sampled().pointerDelta.x > threshold;
}

}  // namespace tarnwick::Runtime::Utilities
