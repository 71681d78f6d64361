#pragma once

class btCollisionObject;
class btCollisionWorld;

namespace engine {

// Wakes every object whose bounds overlap `object`'s in the broadphase. For when a contact is
// about to end without either side moving (the object leaves, or may no longer meet them): a
// body resting on it would otherwise sleep on in mid-air. Walks the whole pair cache; not for
// every step.
void WakeTouching(btCollisionWorld& world, const btCollisionObject& object);

}  // namespace engine
