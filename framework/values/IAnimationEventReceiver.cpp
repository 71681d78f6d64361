/*
 * Delivers an animation event by visiting the target's components and calling those that implement
 * the receiver interface.
 */
#include "framework/values/IAnimationEventReceiver.h"

namespace tarnwick::Runtime {

void SendAnimationEvent(engine::SceneObject& target, const AnimationEventIdentifier* identifier) {
    target.ForEachComponent([&](engine::Component& component) {
        // A cross-cast, since the interface does not derive from Component.
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&component))
            receiver->AnimationEventInvoke(identifier);
    });
}

}  // namespace tarnwick::Runtime
