#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Animator;
class Collider;
class Joint;
}  // namespace engine

namespace tarnwick::Runtime::Other {

// Switches a hierarchy between an animated state (animator on, colliders off, bodies kinematic)
// and a physical one (animator off, colliders on, bodies simulated). Joints are never touched.
// The lists are as authored; entries whose component is gone are skipped.
class Ragdoll final : public engine::Component {
public:
    // Authored.
    bool _autoCacheReferences = true;
    bool _disableAtStart = true;
    engine::Ref<engine::Rigidbody> _mainRigidbody;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    std::vector<engine::Ref<engine::Joint>> _joints;

    // Exposed for users; the ragdoll itself never uses it.
    engine::Rigidbody* mainRigidbody() const { return _mainRigidbody.Get(); }
    void SetMainRigidbody(engine::Rigidbody* body);

    void ForEachRigidbody(const std::function<void(engine::Rigidbody&)>& callback) const;
    void ForEachCollider(const std::function<void(engine::Collider&)>& callback) const;
    void ForEachJoint(const std::function<void(engine::Joint&)>& callback) const;

    // true: physical, false: animated.
    void SetActive(bool state);

    void OnStart() override {
        if (_disableAtStart) SetActive(false);
    }
};

}  // namespace tarnwick::Runtime::Other
