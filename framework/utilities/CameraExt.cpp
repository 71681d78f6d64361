#include "framework/utilities/CameraExt.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace tarnwick::Extensions {

bool CameraExt::RaycastFromScreenpoint(const engine::Camera& cam,
                                       const engine::Vector2& screenPoint, engine::RaycastHit& hit,
                                       float range, Mask mask, bool preventUiIntersecting) {
    return RaycastFromScreenpoint(cam.ScreenPointToRay(screenPoint), hit, range, mask,
                                  preventUiIntersecting);
}

bool CameraExt::RaycastFromScreenpoint(const engine::Ray& ray, engine::RaycastHit& hit, float range,
                                       Mask mask, bool preventUiIntersecting) {
    const bool found =
        engine::Physics::Raycast(ray.origin, ray.direction, hit, range,
                                 mask.value_or(engine::Physics::kDefaultRaycastLayers));
    if (!found || !preventUiIntersecting) return found;
    engine::EventSystem* events = engine::EventSystem::Current();
    return events == nullptr || !events->IsPointerOverElement();
}

int CameraExt::RaycastFromScreenpointAll(const engine::Camera& cam,
                                         const engine::Vector2& screenPoint,
                                         std::span<engine::RaycastHit> hits, float range,
                                         Mask mask) {
    const engine::Ray ray = cam.ScreenPointToRay(screenPoint);
    return engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, range,
                                            mask.value_or(engine::Physics::kAllLayers));
}

}  // namespace tarnwick::Extensions
