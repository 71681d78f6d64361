/*
 * Keeps a physics world registered with the runtime from construction to destruction; the
 * destructor body unregisters it before the member itself is destroyed.
 */
#include "app/tower/PhysicsHost.h"

#include "engine/physics/PhysicsWorld.h"

namespace tower {

struct PhysicsHost::Impl {
    explicit Impl(engine::Runtime& runtime) : runtime(runtime) { runtime.AddSystem(world); }
    ~Impl() { runtime.RemoveSystem(world); }

    engine::Runtime& runtime;
    engine::PhysicsWorld world;
};

PhysicsHost::PhysicsHost(engine::Runtime& runtime, const HostOptions& /*options*/)
    : _impl(std::make_unique<Impl>(runtime)) {}

PhysicsHost::~PhysicsHost() = default;

}  // namespace tower
