/*
 * Turns screen points into rays and casts them against physics colliders. The single-hit camera
 * overload delegates to the ray overload, which alone applies the optional on-screen element
 * check; the multi-hit cast has no such check.
 */
#include "framework/utilities/CameraExt.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerRouter.h"

namespace tarnwick::Extensions {

bool CameraExt::RaycastFromScreenpoint(const engine::Camera& cam,
                                       const engine::Vector2& screenPoint, engine::RayHit& hit,
                                       float range, Mask mask, bool preventUiIntersecting) {
    return RaycastFromScreenpoint(cam.RayThroughScreen(screenPoint), hit, range, mask,
                                  preventUiIntersecting);
}

bool CameraExt::RaycastFromScreenpoint(const engine::Ray& ray, engine::RayHit& hit, float range,
                                       Mask mask, bool preventUiIntersecting) {
    // A mask of 0 is still a given mask; only an absent one selects the default layers.
    const bool found = engine::Physics::CastRay(ray.origin, ray.direction, hit, range,
                                                mask.value_or(engine::Physics::kDefaultRayLayers));
    if (!found || !preventUiIntersecting) return found;
    engine::PointerRouter* events = engine::PointerRouter::Current();
    // This tests the pointer's own position, not the ray's screen point. With no current router
    // the hit stands. On false, `hit` may already be written, so callers must go by the return
    // value.
    return events == nullptr || !events->IsPointerOverElement();
}

int CameraExt::RaycastFromScreenpointAll(const engine::Camera& cam,
                                         const engine::Vector2& screenPoint,
                                         std::span<engine::RayHit> hits, float range, Mask mask) {
    const engine::Ray ray = cam.RayThroughScreen(screenPoint);
    return engine::Physics::CastRayInto(ray.origin, ray.direction, hits, range,
                                        mask.value_or(engine::Physics::kAllLayers));
}

}  // namespace tarnwick::Extensions
