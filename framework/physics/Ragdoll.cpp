/*
 * Switches a ragdoll's animator, colliders and bodies together, and lets callers visit its live
 * bodies, colliders or joints through one shared loop.
 */
#include "framework/physics/Ragdoll.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace tarnwick::Runtime::Other {

namespace {
template <class T>
void Each(const std::vector<engine::Ref<T>>& items, const std::function<void(T&)>& callback) {
    // An empty std::function would throw when called, so it counts as nothing to do.
    if (!callback) return;
    // The loop walks the member list itself, so a callback must not add or remove entries.
    for (const auto& item : items)
        if (T* live = item.Get()) callback(*live);
}
}  // namespace

void Ragdoll::SetMainRigidbody(engine::Rigidbody* body) {
    _mainRigidbody = body;
}

void Ragdoll::ForEachRigidbody(const std::function<void(engine::Rigidbody&)>& callback) const {
    Each(_rigidbodies, callback);
}

void Ragdoll::ForEachCollider(const std::function<void(engine::Collider&)>& callback) const {
    Each(_colliders, callback);
}

void Ragdoll::ForEachJoint(const std::function<void(engine::Joint&)>& callback) const {
    Each(_joints, callback);
}

void Ragdoll::SetActive(bool state) {
    // The animator is the inverse of the colliders: true turns it off before any body is released
    // to the simulation.
    if (_animator) _animator->SetEnabled(!state);
    for (const auto& collider : _colliders)
        if (collider) collider->SetEnabled(state);
    for (const auto& body : _rigidbodies)
        if (body) body->SetIsMovedByCode(!state);
}

}  // namespace tarnwick::Runtime::Other
