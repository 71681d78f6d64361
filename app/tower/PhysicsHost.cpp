#include "app/tower/PhysicsHost.h"

namespace tower {

struct PhysicsHost::Impl {};

PhysicsHost::PhysicsHost(engine::Runtime& /*runtime*/, const HostOptions& /*options*/)
    : _impl(std::make_unique<Impl>()) {}

PhysicsHost::~PhysicsHost() = default;

}  // namespace tower
