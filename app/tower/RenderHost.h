#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <SDL.h>

#include "app/tower/HostOptions.h"
#include "engine/core/Runtime.h"

namespace tower {

// Sets up the engine's render room for the host program and tears it down again. It draws the
// frames a DrawSchedule picks and writes the screenshots asked for.
class RenderHost {
public:
    // Throws std::runtime_error when the screenshot folder asked for cannot be made.
    RenderHost(engine::Runtime& runtime, const HostOptions& options);
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    // True when a window is open (false headless).
    bool Windowed() const;
    // Frames drawn so far: every frame in a window, only the scheduled ones headless.
    std::int64_t FramesDrawn() const;
    // Screenshots asked for that could not be written.
    std::int64_t ScreenshotFailures() const;
    // With screenshots asked for: the current frame drawn and written, if it was not already.
    void WriteCurrentFrame();
    // Window mode: drains the window's events, hands each to `forward`, and turns window and app
    // events into the runtime's focus and pause notifications. False once the user quits; the
    // quit notification then comes from the runtime's shutdown, so components get it once.
    bool PollEvents(const std::function<void(const SDL_Event&)>& forward);
    // One event as if the window had delivered it, for input made up by the host itself.
    bool DeliverEvent(const SDL_Event& e, const std::function<void(const SDL_Event&)>& forward);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tower
