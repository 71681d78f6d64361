#include "game/feedback/Rotate.h"

#include "engine/core/SceneObject.h"

namespace game {

void Rotate::OnFrame(float stepSeconds) {
    engine::Transform& transform = GetTransform();
    // Applied on the right: the turn is about the object's own axes, not the parent's.
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::EulerDegrees(eulerAngles * (speed * stepSeconds)));
}

}  // namespace game
