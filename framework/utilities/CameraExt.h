#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/math/Types.h"
#include "engine/physics/RayHit.h"
#include "engine/render/Ray.h"

namespace engine {
class Camera;
}

namespace tarnwick::Extensions {

// Ray casts through a screen point (pixels from the bottom-left). Without a mask the single casts
// use the default ray-cast layers and RaycastFromScreenpointAll every layer.
class CameraExt {
public:
    using Mask = std::optional<std::int32_t>;

    // The nearest hit within `range`. With preventUiIntersecting, a hit counts only while the
    // pointer is not over an on-screen element that takes the pointer.
    static bool RaycastFromScreenpoint(const engine::Camera& cam,
                                       const engine::Vector2& screenPoint, engine::RayHit& hit,
                                       float range, Mask mask = {},
                                       bool preventUiIntersecting = false);
    static bool RaycastFromScreenpoint(const engine::Ray& ray, engine::RayHit& hit, float range,
                                       Mask mask = {}, bool preventUiIntersecting = false);
    // Every hit, nearest first, written into `hits` without allocating; returns their count.
    static int RaycastFromScreenpointAll(const engine::Camera& cam,
                                         const engine::Vector2& screenPoint,
                                         std::span<engine::RayHit> hits, float range,
                                         Mask mask = {});
};

}  // namespace tarnwick::Extensions
