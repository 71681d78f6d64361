/*
 * Moves the component's own object toward `target` each frame, working out x, y and z separately
 * from one reading of both positions.
 */
#include "framework/camera/CameraTargetBlend.h"

#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

namespace {

// The negated comparison also catches a factor that is not a number, which would otherwise spread
// into the position.
float Factor(float authored) {
    if (!(authored > 0.0f)) return 0.0f;
    return authored < 1.0f ? authored : 1.0f;
}

// With own 2, other 10 and factor 0.25 the result is 4; a second frame against the same 10 gives
// 5.5.
float Toward(float own, float other, float factor) {
    // A pinned axis takes the other value exactly, free of rounding in own + (other − own).
    return factor == 1.0f ? other : own + (other - own) * factor;
}

}  // namespace

void CameraTargetBlend::OnFrame(float) {
    if (!target) return;
    engine::Transform& own = GetTransform();
    const engine::Transform& other = target->GetTransform();
    const bool local = m_space == Space::Local;
    const engine::Vector3 from = local ? own.LocalPosition() : own.Position();
    const engine::Vector3 to = local ? other.LocalPosition() : other.Position();
    const engine::Vector3 next(Toward(from.x, to.x, Factor(m_targetX)),
                               Toward(from.y, to.y, Factor(m_targetY)),
                               Toward(from.z, to.z, Factor(m_targetZ)));
    // Written back in the space it was read from, since `next` holds coordinates of that space.
    if (local)
        own.SetLocalPosition(next);
    else
        own.SetPosition(next);
}

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
