#pragma once
#include <memory>

#include <SDL.h>

#include "app/tower/HostOptions.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace tower {

// Sets up the engine's input room for the host program and tears it down again.
class InputHost {
public:
    InputHost(engine::Runtime& runtime, const HostOptions& options);
    ~InputHost();
    InputHost(const InputHost&) = delete;
    InputHost& operator=(const InputHost&) = delete;

    // Window mode: one SDL event for the pointer and key state.
    void HandleEvent(const SDL_Event& event);
    engine::InputSystem& System();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tower
