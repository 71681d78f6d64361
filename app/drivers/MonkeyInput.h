#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/services/Random.h"

namespace tower {

// Random pointer input from a seed, delivered as the window's events would be: mouse presses,
// quick taps and long drags, presses held for many seconds, taps aimed at on-screen buttons,
// several fingers at once (with the mouse events the platform makes up for the first finger),
// positions outside the window, and the window losing focus or going to the background while
// input keeps coming. The same seed and the same screens give the same events.
class MonkeyInput {
public:
    static constexpr int kFingers = 3;

    struct Counts {
        std::int64_t presses = 0;
        std::int64_t buttonTaps = 0;
        std::int64_t drags = 0;
        std::int64_t fingerPresses = 0;
        // Frames that ended with two or more pointers down.
        std::int64_t multiPointerFrames = 0;
        std::int64_t focusLosses = 0;
        std::int64_t backgrounds = 0;
        // A pointer was held while the active scene changed.
        std::int64_t heldAcrossSceneSwitch = 0;
        std::int64_t eventsWhileUnfocused = 0;
    };

    MonkeyInput(std::int32_t seed, int width, int height);

    // Appends the events that arrive before frame `frame`. `scenes` names the scenes the frame
    // starts with; a change while a pointer is held is counted.
    void EventsBeforeFrame(std::int64_t frame, const std::string& scenes,
                           std::vector<SDL_Event>& out);
    // Appends events that lift every pointer and give the window its focus back, so the game can
    // be watched finding its own way on from wherever the monkey left it.
    void LetGo(std::int64_t frame, std::vector<SDL_Event>& out);
    // A tap on an on-screen button, if one is on the screen; the press and the release come in
    // the same frame.
    void TapButton(std::int64_t frame, std::vector<SDL_Event>& out);

    const Counts& GetCounts() const { return _counts; }
    bool AnyPointerHeld() const;

private:
    struct Pointer {
        bool held = false;
        std::int64_t releaseAt = 0;
        SDL_FingerID id = 0;
        engine::Vector2 position{0.0f};
    };

    void Focus(std::int64_t frame, std::vector<SDL_Event>& out);
    void Mouse(std::int64_t frame, std::vector<SDL_Event>& out);
    void Fingers(std::int64_t frame, std::vector<SDL_Event>& out);
    void Burst(std::int64_t frame, std::vector<SDL_Event>& out);
    void PressMouse(std::int64_t frame, engine::Vector2 at, std::vector<SDL_Event>& out);
    void ReleaseMouse(std::int64_t frame, std::vector<SDL_Event>& out);
    void PressFinger(Pointer& finger, std::int64_t frame, std::vector<SDL_Event>& out);
    void ReleaseFinger(Pointer& finger, std::int64_t frame, std::vector<SDL_Event>& out);

    // How long a press lasts, in frames: 0 is a tap within one frame.
    std::int64_t HoldFrames();
    // A press target: an on-screen button half the time when there is one, else anywhere,
    // now and then a little outside the window.
    engine::Vector2 Target();
    bool FindButton(engine::Vector2& out);
    engine::Vector2 Wander(engine::Vector2 from);
    bool Chance(double probability) { return _random.NextDouble() < probability; }

    // SDL's window pixels count from the top-left corner; positions here do too.
    SDL_Event MouseButton(Uint32 type, engine::Vector2 at, Uint8 button = SDL_BUTTON_LEFT,
                          Uint32 which = 0) const;
    SDL_Event MouseMotion(engine::Vector2 at, Uint32 which = 0) const;
    SDL_Event Finger(Uint32 type, const Pointer& finger) const;
    SDL_Event Window(Uint8 event) const;
    static SDL_Event App(Uint32 type);
    void Emit(std::vector<SDL_Event>& out, const SDL_Event& event);

    engine::Random _random;
    int _width;
    int _height;
    Pointer _mouse;
    std::array<Pointer, kFingers> _fingers;
    SDL_FingerID _nextFinger = 1;
    bool _focused = true;
    bool _background = false;
    std::int64_t _focusBackAt = 0;
    std::string _scene;
    Counts _counts;
};

}  // namespace tower
