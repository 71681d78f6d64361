#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

ScriptedInputSource::ScriptedInputSource(Vector2Int screenSize) : _screenSize(screenSize) {}

void ScriptedInputSource::Press(std::int64_t frame, Vector2 viewport) {
    Schedule({frame, Kind::Press, viewport, 0});
}
void ScriptedInputSource::Move(std::int64_t frame, Vector2 viewport) {
    Schedule({frame, Kind::Move, viewport, 0});
}
void ScriptedInputSource::Release(std::int64_t frame, Vector2 viewport) {
    Schedule({frame, Kind::Release, viewport, 0});
}
void ScriptedInputSource::PressKey(std::int64_t frame, KeyCode key) {
    Schedule({frame, Kind::KeyPress, {}, key});
}
void ScriptedInputSource::ReleaseKey(std::int64_t frame, KeyCode key) {
    Schedule({frame, Kind::KeyRelease, {}, key});
}

// The search starts at _next, so a late step still lands among the unplayed ones. With frame 5
// sampled and a step waiting for frame 8, a step for frame 2 goes in before it and plays at the
// next sample.
void ScriptedInputSource::Schedule(Step step) {
    // Insert after every step of the same or an earlier frame, so same-frame steps keep their
    // order.
    auto at = std::upper_bound(_steps.begin() + static_cast<std::ptrdiff_t>(_next), _steps.end(),
                               step.frame,
                               [](std::int64_t frame, const Step& s) { return frame < s.frame; });
    _steps.insert(at, step);
}

void ScriptedInputSource::Sample(std::int64_t frame, InputState& state) {
    state.screenSize = _screenSize;
    while (_next < _steps.size() && _steps[_next].frame <= frame) Apply(_steps[_next++], state);
    DropApplied();
}

// Applied steps are never looked at again; keeping them made memory grow with every tap and drag
// of a long run. Dropping them only when they are at least half the list keeps the cost of the
// move constant per step, and the list keeps its capacity, so a run settles into no allocation.
void ScriptedInputSource::DropApplied() {
    if (_next == 0) return;
    if (_next == _steps.size()) {
        _steps.clear();
        _next = 0;
        return;
    }
    if (_next * 2 < _steps.size()) return;
    _steps.erase(_steps.begin(), _steps.begin() + static_cast<std::ptrdiff_t>(_next));
    _next = 0;
}

void ScriptedInputSource::Apply(const Step& step, InputState& state) const {
    // Uses the screen size at playback, not at scheduling: viewport (0.5, 0.25) on 540 by 960
    // gives pixel (270, 240).
    const Vector2 pixels = step.viewport * Vector2(_screenSize);
    switch (step.kind) {
        case Kind::Press:
            state.pointer = pixels;
            // A press while already held moves the pointer but makes no second edge.
            if (state.pointerHeld) return;
            state.pointerHeld = true;
            state.pointerDown = true;
            return;
        case Kind::Move:
            state.pointer = pixels;
            return;
        case Kind::Release:
            state.pointer = pixels;
            if (!state.pointerHeld) return;
            state.pointerHeld = false;
            state.pointerUp = true;
            return;
        case Kind::KeyPress:
            // A full held set refuses the key, so no down edge appears, and its later release is
            // dropped as well.
            if (!state.keysHeld.Contains(step.key) && state.keysHeld.Add(step.key))
                state.keysDown.Add(step.key);
            return;
        case Kind::KeyRelease:
            if (!state.keysHeld.Contains(step.key)) return;
            state.keysHeld.Remove(step.key);
            state.keysUp.Add(step.key);
            return;
    }
}

}  // namespace engine
