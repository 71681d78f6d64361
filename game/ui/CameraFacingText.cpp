#include "game/ui/CameraFacingText.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

void CameraFacingText::OnLateFrame(float /*deltaTime*/) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || !_text) return;
    const engine::Transform& t = GetTransform();
    // Text reads from its -z side.
    const engine::Vector3 readable = -t.Forward();
    const engine::Vector3 toCamera = camera->GetTransform().Position() - t.Position();
    const bool facing = glm::dot(readable, toCamera) > 0.0f;
    if (_text->Enabled() != facing) _text->SetEnabled(facing);
}

}  // namespace game
