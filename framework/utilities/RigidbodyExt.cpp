/*
 * Moves a rigid body to a point over time with a coroutine that makes one move per physics step.
 * Both public methods start the same routine on the owner and differ only in how a step is
 * applied.
 */
#include "framework/utilities/RigidbodyExt.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace tarnwick::Extensions {

namespace {

void MoveTo(engine::Rigidbody& body, const engine::Vector3& p, bool direct) {
    if (direct)
        body.GetTransform().SetPosition(p);
    else
        body.SweepTo(p);
}

// Takes the target by value and the body as a checked reference, because the routine runs on after
// the caller has returned and either could be gone by then.
engine::Routine FixedStepMove(engine::Ref<engine::Rigidbody> body, engine::Vector3 to, float time,
                              std::function<void()> onComplete, bool direct) {
    const engine::Vector3 start = body->Position();
    const float n = time / engine::Time().physicsStepSeconds;
    const engine::Vector3 change = (to - start) / n;
    // Written so that a not-a-number count also ends here.
    if (!(n >= 1.0f)) {
        if (onComplete) onComplete();
        co_return;
    }
    for (float i = 1.0f;; i += 1.0f) {
        // Measured from the fixed start, so rounding errors do not add up from step to step.
        MoveTo(*body, start + change * i, direct);
        co_await engine::NextPhysicsStep();
        // The body may have been destroyed during the wait, so this must precede the next
        // dereference.
        if (!body) co_return;
        // With time 0.05 and a step of 0.02, n is 2.5: moves 1 and 2 run, then 2.5 < 3 ends the
        // loop at 80% of the way.
        if (n < i + 1.0f) break;
    }
    if (onComplete) onComplete();
}

}  // namespace

engine::RoutineHandle RigidbodyExt::MoveToPoint(engine::Rigidbody& body, engine::Component& owner,
                                                const engine::Vector3& to, float time,
                                                std::function<void()> onComplete) {
    return engine::StartRoutine(&owner,
                                FixedStepMove(&body, to, time, std::move(onComplete), false));
}

engine::RoutineHandle RigidbodyExt::MoveToPointKinematic(engine::Rigidbody& body,
                                                         engine::Component& owner,
                                                         const engine::Vector3& to, float time,
                                                         std::function<void()> onComplete) {
    return engine::StartRoutine(&owner,
                                FixedStepMove(&body, to, time, std::move(onComplete), true));
}

}  // namespace tarnwick::Extensions
