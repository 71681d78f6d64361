/*
 * Destroys a scene object now or after a delay, the latter through a routine without an owner that
 * holds a checked reference.
 */
#include "framework/utilities/SceneObjectExt.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace tarnwick::Extensions {

namespace {
engine::Routine DestroyLater(engine::Ref<engine::SceneObject> target, float delay) {
    co_await engine::Seconds(delay);
    if (target) engine::Destroy(*target);
}
}  // namespace

void SceneObjectExt::Destroy(engine::SceneObject& obj, float delay) {
    // Written this way so that a not-a-number delay also destroys at once.
    if (!(delay > 0.0f)) {
        engine::Destroy(obj);
        return;
    }
    engine::StartRoutine(nullptr, DestroyLater(&obj, delay));
}

}  // namespace tarnwick::Extensions
