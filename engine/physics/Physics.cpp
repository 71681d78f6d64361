/*
 * Forwards settings and queries to the one current world, so that callers need not hold it or
 * check for it. Without a world, getters answer with the defaults, setters log an error and change
 * nothing, and ray casts report no hit. Range and finiteness checks of the values are left to the
 * world; only the layer getters repeat one here, for the case without a world.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/physics/LayerCollisionMatrix.h"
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

namespace {

// Logs when it returns null, so the setters below need only skip their call.
PhysicsWorld* WorldToSet(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr)
        Log::Error(std::string("Physics: there is no physics world to set the ") + what + " of");
    return world;
}

// Without a world every pair of layers collides; a layer that does not exist is refused as the
// world refuses it.
bool IsLayer(int layer) {
    if (LayerCollisionMatrix::IsLayer(layer)) return true;
    Log::Error("Physics: a layer must be in the range [0...31], not " + std::to_string(layer));
    return false;
}

}  // namespace

float Physics::SleepDelay() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->SleepDelay() : PhysicsWorld::kDefaultSleepDelay;
}

void Physics::SetSleepDelay(float seconds) {
    if (PhysicsWorld* world = WorldToSet("sleep delay")) world->SetSleepDelay(seconds);
}

bool Physics::LayersCollide(int a, int b) {
    if (const PhysicsWorld* world = PhysicsWorld::Current()) return world->LayersCollide(a, b);
    // The && stops at the first bad layer, so two bad layers log one line.
    return IsLayer(a) && IsLayer(b);
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    if (PhysicsWorld* world = WorldToSet("layer collisions"))
        world->SetLayersCollide(a, b, collide);
}

std::int32_t Physics::LayerCollisionMask(int layer) {
    if (const PhysicsWorld* world = PhysicsWorld::Current())
        return world->LayerCollisionMask(layer);
    // kAllLayers is -1, which has all 32 bits set, as in a matrix nobody has changed; a refused
    // layer meets nothing.
    return IsLayer(layer) ? kAllLayers : 0;
}

void Physics::SetLayerCollisionMask(int layer, std::int32_t mask) {
    if (PhysicsWorld* world = WorldToSet("layer collisions"))
        world->SetLayerCollisionMask(layer, mask);
}

bool Physics::CastRay(const Vector3& origin, const Vector3& direction, RayHit& hit,
                      float maxDistance, std::int32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world `hit` keeps its old contents, so it may be read only after a true result.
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
