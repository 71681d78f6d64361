#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"

namespace engine {

Vector3 Physics::Gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->Gravity() : Vector3(0.0f, PhysicsWorld::kDefaultGravity, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        Log::Error("Physics: there is no physics world to set the gravity of");
        return;
    }
    world->SetGravity(gravity);
}

bool Physics::CastRay(const Vector3& origin, const Vector3& direction, RayHit& hit,
                      float maxDistance, std::int32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr &&
           world->CastRay(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::CastRayInto(const Vector3& origin, const Vector3& direction, std::span<RayHit> hits,
                         float maxDistance, std::int32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) return 0;
    return world->CastRayInto(origin, direction, hits, maxDistance, layerMask, triggers);
}

}  // namespace engine
