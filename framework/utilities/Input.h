#pragma once
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace tarnwick::Runtime::Utilities {

// The primary pointer in viewport units (0..1 on both axes, y up), sampled once per frame by the
// updater on the persistent "input" object, plus simple swipe questions. Thresholds are viewport
// units per frame; every comparison is strict.
//
// The first use of any member makes the updater (and again in a new runtime, whose state then
// starts from zero). Before its first update every value is zero.
class Input {
public:
    // The per-frame sampler; it has no state of its own.
    class Engine final : public engine::Component {
    public:
        void OnFrame(float stepSeconds) override;
    };

    static constexpr float SWIPE_THRESHOLD = 0.01f;

    // Used by the swipe tests that take no threshold; starts at SWIPE_THRESHOLD.
    static float swipeThreshold();
    static void SetSwipeThreshold(float threshold);

    // Read live from the platform, in pixels.
    static engine::Vector2 pointerScreenPosition();
    static engine::Vector2 pointerPosition();
    static engine::Vector2 lastPointerPosition();
    static engine::Vector2 pointerDelta();
    // Movement while held; the press frame adds none and the release clears it.
    static engine::Vector2 pointerSwipeDelta();
    // −1..1 on each axis for a pointer on the screen.
    static engine::Vector2 pointerOffsetFromCenter();
    static bool pointerPressedLastFrame();

    // With the screen's pixel size as of now; an axis of size zero maps to 0.
    static engine::Vector2 ScreenPointToViewport(const engine::Vector2& screenPoint);
    static engine::Vector2 ViewportPointToScreen(const engine::Vector2& viewportPoint);

    // The primary button (first mouse button or first touch): down in this frame, held, up in
    // this frame.
    static bool PointerPressed();
    static bool PointerPressing();
    static bool PointerUp();
    static bool GetKeyDown(engine::KeyCode key);
    static bool GetKey(engine::KeyCode key);
    static bool GetKeyUp(engine::KeyCode key);

    // Held last update and now, and the frame's movement weighted by the axis (z ignored) is
    // longer than the threshold clamped to 0..1.
    static bool Swipe(const engine::Vector3& axis, float threshold);
    static bool HorizontalSwipe(float threshold);
    static bool VerticalSwipe(float threshold);
    // The direction tests compare with the threshold unclamped.
    static bool UpSwipe(float threshold);
    static bool BottomSwipe(float threshold);
    static bool LeftSwipe(float threshold);
    static bool RightSwipe(float threshold);
    static bool HorizontalSwipe() { return HorizontalSwipe(swipeThreshold()); }
    static bool VerticalSwipe() { return VerticalSwipe(swipeThreshold()); }
    static bool UpSwipe() { return UpSwipe(swipeThreshold()); }
    static bool BottomSwipe() { return BottomSwipe(swipeThreshold()); }
    static bool LeftSwipe() { return LeftSwipe(swipeThreshold()); }
    static bool RightSwipe() { return RightSwipe(swipeThreshold()); }

private:
    struct State;
    static State& Sampled();
    static void Update();
};

}  // namespace tarnwick::Runtime::Utilities
