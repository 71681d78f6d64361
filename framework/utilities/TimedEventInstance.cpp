/*
 * Creates the shared host for ownerless timers on demand and keeps it in a file-level reference,
 * tested on each call so that a destroyed host gets replaced.
 */
#include "framework/utilities/TimedEventInstance.h"

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::Utilities {

namespace {
engine::Ref<TimedEventInstance> runner;
}

TimedEventInstance& TimedEventInstance::Shared() {
    if (runner) return *runner;
    auto& object = engine::SceneObject::Create("timed_events");
    object.SetHidden(true);
    runner = &object.Attach<TimedEventInstance>();
    engine::Runtime::Current().GetScenes().MakePersistent(object);
    return *runner;
}

}  // namespace tarnwick::Runtime::Utilities
