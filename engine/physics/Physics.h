#pragma once
#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/Types.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerQuery.h"

namespace engine {

// World-wide physics settings and queries, on the current PhysicsWorld. Without a world, queries
// find nothing.
class Physics {
public:
    // A scene object on this layer is left out of ray casts unless a mask names it.
    static constexpr int kIgnoreRaysLayer = 2;
    static constexpr std::int32_t kAllLayers = -1;
    static constexpr std::int32_t kDefaultRayLayers = ~(std::int32_t{1} << kIgnoreRaysLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Metres per second squared; (0, -9.81, 0) unless set.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // How long a body rests before it sleeps (see PhysicsWorld::SetSleepDelay); the default
    // without a world.
    static float SleepDelay();
    static void SetSleepDelay(float seconds);

    // The layer collision matrix of the current world (see PhysicsWorld): whether colliders on
    // layers a and b take contacts with each other, solid or trigger. Every pair does unless told
    // otherwise; a collider's layer is its scene object's. Without a world every pair of layers
    // collides, and setting is refused with an error line.
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);
    // Bit b set when `layer` collides with layer b.
    static std::int32_t LayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, std::int32_t mask);

    // The nearest collider along the ray within maxDistance whose scene object's layer is in
    // layerMask. A zero direction, a range that is not positive, or values that are not finite
    // find nothing.
    static bool CastRay(const Vector3& origin, const Vector3& direction, RayHit& hit,
                        float maxDistance = kInfinity, std::int32_t layerMask = kDefaultRayLayers,
                        TriggerQuery triggers = TriggerQuery::Collide);
    // Every collider along the ray, nearest first, written into `hits` without allocating;
    // returns how many were written. When more are hit than fit, the nearest are kept.
    static int CastRayInto(const Vector3& origin, const Vector3& direction, std::span<RayHit> hits,
                           float maxDistance = kInfinity,
                           std::int32_t layerMask = kDefaultRayLayers,
                           TriggerQuery triggers = TriggerQuery::Collide);
};

}  // namespace engine
