#include "app/tower/RenderHost.h"

namespace tower {

struct RenderHost::Impl {};

RenderHost::RenderHost(engine::Runtime& /*runtime*/, const HostOptions& /*options*/)
    : _impl(std::make_unique<Impl>()) {}

RenderHost::~RenderHost() = default;

bool RenderHost::Windowed() const {
    return false;
}

bool RenderHost::PollEvents(const std::function<void(const SDL_Event&)>& /*forward*/) {
    return true;
}

}  // namespace tower
