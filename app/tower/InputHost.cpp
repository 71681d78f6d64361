#include "app/tower/InputHost.h"

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"

namespace tower {

// The SDL source is fed only in window mode; headless runs see a still pointer until a bot
// installs a scripted source on the input system.
struct InputHost::Impl {
    explicit Impl(const HostOptions& options) : sdl(options.width, options.height), system(&sdl) {}
    engine::SdlInputSource sdl;
    engine::InputSystem system;
};

InputHost::InputHost(engine::Runtime& runtime, const HostOptions& options)
    : _impl(std::make_unique<Impl>(options)) {
    runtime.AddSystem(_impl->system);
}

InputHost::~InputHost() = default;

engine::InputSystem& InputHost::System() {
    return _impl->system;
}

void InputHost::HandleEvent(const SDL_Event& event) {
    _impl->sdl.HandleEvent(event);
}

}  // namespace tower
