#include "app/tower/InputHost.h"

namespace tower {

struct InputHost::Impl {};

InputHost::InputHost(engine::Runtime& /*runtime*/, const HostOptions& /*options*/)
    : _impl(std::make_unique<Impl>()) {}

InputHost::~InputHost() = default;

void InputHost::HandleEvent(const SDL_Event& /*event*/) {}

}  // namespace tower
