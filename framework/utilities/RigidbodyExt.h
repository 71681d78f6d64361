#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

namespace engine {
class Rigidbody;
}

namespace tarnwick::Extensions {

// Moves a body to a point in equal steps, one per physics step, as a routine of `owner`. With
// n = time / physics step, the body takes floor(n) steps of (to − start) / n, so it reaches `to`
// exactly only for a whole n; onComplete runs one physics step after the last move (at once,
// without any move, when n < 1). A body destroyed on the way ends the move without onComplete.
class RigidbodyExt {
public:
    // Each step is the physics engine's kinematic move-to-position request.
    static engine::RoutineHandle MoveToPoint(engine::Rigidbody& body, engine::Component& owner,
                                             const engine::Vector3& to, float time,
                                             std::function<void()> onComplete = {});
    // Each step sets the scene object's position directly.
    static engine::RoutineHandle MoveToPointKinematic(engine::Rigidbody& body,
                                                      engine::Component& owner,
                                                      const engine::Vector3& to, float time,
                                                      std::function<void()> onComplete = {});
};

}  // namespace tarnwick::Extensions
