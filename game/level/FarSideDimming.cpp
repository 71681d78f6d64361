/*
 * Fades a gate by how far it points away from the camera, measured in the horizontal plane.
 * OnLateFrame derives a cosine, ShareFor turns it into a share of opacity, and the drawer's
 * properties are rewritten only when the share or the material has changed enough to matter.
 */
#include "game/level/FarSideDimming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"

namespace game {

namespace {
// Below this change in share the block is left as it is.
constexpr float kStep = 0.01f;
}  // namespace

float FarSideDimming::ShareFor(float facing) {
    if (!(facing < 0.0f)) return 1.0f;
    // A cosine of -0.25 gives t = 0.5 and a share of 1 - 0.7 * 0.5 = 0.65.
    const float t = std::clamp(-facing / 0.5f, 0.0f, 1.0f);
    return 1.0f + (kFarthest - 1.0f) * t;
}

void FarSideDimming::OnLateFrame(float /*stepSeconds*/) {
    const engine::Camera* camera = engine::Camera::Main();
    engine::MeshDrawer* drawer = model.Get();
    if (camera == nullptr || drawer == nullptr) return;
    const engine::Material* material = drawer->GetMaterial();
    if (material == nullptr) return;
    const engine::Vector3 out = GetTransform().Right();
    const engine::Vector3 eye = camera->GetTransform().Position();
    const engine::Vector2 gateWay(out.x, out.z), cameraWay(eye.x, eye.z);
    const float lengths = glm::length(gateWay) * glm::length(cameraWay);
    const float facing = lengths > 0.0f ? glm::dot(gateWay, cameraWay) / lengths : 1.0f;
    const float share = ShareFor(facing);
    // Full opacity must match exactly, or a gate last shown at 0.995 would stay dimmed. The
    // initial _shown of -1 forces the first write.
    const bool settled = share == 1.0f ? _shown == 1.0f : std::fabs(share - _shown) < kStep;
    if (settled && _material.Is(material)) return;
    _shown = share;
    _material = engine::Ref<const engine::Material>(material);
    engine::PropertyBlock block;
    if (share < 1.0f) {
        engine::Color colour = material->MainColor();
        colour.a *= share;
        block.SetColor("_Color", colour);
    }
    // An empty block puts the material's own colour back.
    drawer->SetSlotProperties(block);
}

}  // namespace game
