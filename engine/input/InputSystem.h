#pragma once
#include "engine/core/FrameSystem.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

namespace engine {

// The pointer and key state of the current frame, sampled from one source at the input point of
// the frame, so every component sees the same values all frame long. There is one input system
// at a time; Current() reaches it. The host adds it to the runtime; it takes itself out of the
// runtime when it goes away.
class InputSystem final : public FrameSystem {
public:
    explicit InputSystem(InputSource* source = nullptr);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Null when there is none.
    static InputSystem* Current();

    // The source is not owned; null keeps the last state with no edges.
    void SetSource(InputSource* source) { _source = source; }
    InputSource* Source() const { return _source; }

    void SampleInput(const TimeState& time) override;

    // Pixels from the bottom-left corner, y up.
    Vector2 PointerPosition() const { return _state.pointer; }
    bool PointerDown() const { return _state.pointerDown; }
    bool PointerHeld() const { return _state.pointerHeld; }
    bool PointerUp() const { return _state.pointerUp; }

    bool KeyDown(KeyCode key) const { return _state.keysDown.Contains(key); }
    bool KeyHeld(KeyCode key) const { return _state.keysHeld.Contains(key); }
    bool KeyUp(KeyCode key) const { return _state.keysUp.Contains(key); }

    Vector2Int ScreenSize() const { return _state.screenSize; }
    int ScreenWidth() const { return _state.screenSize.x; }
    int ScreenHeight() const { return _state.screenSize.y; }

    const InputState& State() const { return _state; }

private:
    InputSource* _source;
    InputState _state;
};

}  // namespace engine
