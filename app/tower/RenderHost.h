#pragma once
#include <functional>
#include <memory>

#include <SDL.h>

#include "app/tower/HostOptions.h"
#include "engine/core/Runtime.h"

namespace tower {

// Sets up the engine's render room for the host program and tears it down again.
class RenderHost {
public:
    RenderHost(engine::Runtime& runtime, const HostOptions& options);
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    // True when a window is open (false headless).
    bool Windowed() const;
    // Window mode: drains the window's events, hands each to `forward`, and turns window and app
    // events into the runtime's focus and pause notifications. False once the user quits; the
    // quit notification then comes from the runtime's shutdown, so components get it once.
    bool PollEvents(const std::function<void(const SDL_Event&)>& forward);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tower
