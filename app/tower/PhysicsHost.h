#pragma once
#include <memory>

#include "app/tower/HostOptions.h"
#include "engine/core/Runtime.h"

namespace tower {

// Sets up the engine's physics room for the host program and tears it down again.
class PhysicsHost {
public:
    PhysicsHost(engine::Runtime& runtime, const HostOptions& options);
    ~PhysicsHost();
    PhysicsHost(const PhysicsHost&) = delete;
    PhysicsHost& operator=(const PhysicsHost&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tower
