#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input from a script of steps on given frames (the runtime's frame count, the first frame is 1),
// for tests and headless bots. Positions are viewport positions (0..1, y up). A step scheduled for
// a frame that has already been sampled takes effect at the next sample, so a bot can script
// "now" from inside a frame.
class ScriptedInputSource final : public InputSource {
public:
    explicit ScriptedInputSource(Vector2Int screenSize = {540, 960});

    void Press(std::int64_t frame, Vector2 viewport);
    void Move(std::int64_t frame, Vector2 viewport);
    void Release(std::int64_t frame, Vector2 viewport);
    void PressKey(std::int64_t frame, KeyCode key);
    void ReleaseKey(std::int64_t frame, KeyCode key);

    void SetScreenSize(Vector2Int size) { _screenSize = size; }
    Vector2Int ScreenSize() const { return _screenSize; }
    // True while steps wait for their frame.
    bool HasPendingSteps() const { return _next < _steps.size(); }
    // Steps held: those still waiting, and at most as many applied ones again. A bot that scripts
    // as it plays keeps the script this short however long it runs.
    std::size_t StepsHeld() const { return _steps.size(); }

    void Sample(std::int64_t frame, InputState& state) override;

private:
    enum class Kind { Press, Move, Release, KeyPress, KeyRelease };
    struct Step {
        std::int64_t frame;
        Kind kind;
        Vector2 viewport;
        KeyCode key;
    };

    void Schedule(Step step);
    void Apply(const Step& step, InputState& state) const;
    // Drops the applied steps once they are as many as the waiting ones.
    void DropApplied();

    Vector2Int _screenSize;
    // Ordered by frame, steps of one frame in the order they were scripted.
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

}  // namespace engine
