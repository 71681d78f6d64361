/*
 * Registers a collider with the current physics world while it is active and passes its changes
 * on. Setters only mark the shape as changed or renew the id; the world does the placing when it
 * next syncs.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderCore.h"

namespace engine {

Collider::Collider() : _core(std::make_unique<ColliderCore>()) {
    _core->staticObject.setUserIndex(kStaticObjectTag);
    _core->staticObject.setUserPointer(this);
}

Collider::~Collider() {
    if (_core->world != nullptr) _core->world->RemoveCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    // The world gives the collider a new id, so its contacts count as new ones.
    if (_core->world != nullptr) _core->world->RenewColliderId(*this);
}

Rigidbody* Collider::OwningBody() const {
    // Once placed, the world's answer is used; before that the parents are searched for the
    // nearest live body.
    if (_core->placed) return _core->body;
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        Rigidbody* body = t->Owner().FindComponent<Rigidbody>();
        if (body != nullptr && body->IsLive()) return body;
    }
    return nullptr;
}

void Collider::MarkShapeChanged() {
    _core->shapeChanged = true;
}

void Collider::OnActivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDeactivate() {
    if (_core->world != nullptr) _core->world->RemoveCollider(*this);
}

}  // namespace engine
