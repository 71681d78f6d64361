#pragma once
#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime {

class AnimationEventIdentifier;

// What an animation event reaches on the animated scene object: components that take an
// identifier asset. The animator hands its events to SendAnimationEvent.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void AnimationEventInvoke(const AnimationEventIdentifier* identifier) = 0;
};

// Every receiving component of `target` gets the event, in component order, whether enabled or
// not. A receiver's failure propagates to the caller.
void SendAnimationEvent(engine::SceneObject& target, const AnimationEventIdentifier* identifier);

}  // namespace tarnwick::Runtime
