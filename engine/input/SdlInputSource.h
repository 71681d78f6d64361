#pragma once
#include <cstdint>

#include "engine/input/InputSource.h"
#include "engine/math/Types.h"

// SDL's own, known here by name only: the host that hands the events over includes SDL, the
// users of the source need not.
union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_KeyboardEvent;

namespace engine {

// Input from SDL's events. The host hands it every event between two frames; Sample then reports
// the frame's edges. A press and a release that both arrive between two frames are reported in
// the same frame (down and up, not held), so a quick tap is never lost. SDL reports the pointer
// and the window's size in window units, which a high-density screen (a phone, a browser) has
// fewer of than pixels; the engine counts pixels, so they are scaled on the way in.
class SdlInputSource final : public InputSource {
public:
    SdlInputSource(int screenWidth, int screenHeight);

    void HandleEvent(const SDL_Event& event);
    void Sample(std::int64_t frame, InputState& state) override;

private:
    void OnButton(bool down, float sdlX, float sdlY);
    void OnMove(float sdlX, float sdlY);
    void OnFinger(const SDL_TouchFingerEvent& finger, std::uint32_t type);
    void OnKey(const SDL_KeyboardEvent& key, bool down);
    // Pixels per window unit of the event's window (1 when SDL knows no such window).
    static Vector2 PixelScale(std::uint32_t windowId);

    // The state as of the last event, with the edges seen since the last sample.
    InputState _pending;
    bool _fingerDown = false;
    // SDL's finger id.
    std::int64_t _finger = 0;
};

}  // namespace engine
