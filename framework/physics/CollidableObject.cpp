#include "framework/physics/CollidableObject.h"

namespace tarnwick::Runtime::Interactions {

void CollidableObject::OnTriggerContact(engine::Collider& other) {
    onTriggerEnter.Invoke(other);
    _onTriggerEnter.Invoke(other);
}

void CollidableObject::OnCollisionContact(const engine::Collision& collision) {
    onCollisionEnter.Invoke(collision);
    m_onCollisionEnter.Invoke(collision);
}

}  // namespace tarnwick::Runtime::Interactions
