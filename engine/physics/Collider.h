#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderCore;

// A volume that takes part in contacts. A collider on an object with a Rigidbody, or below one,
// is part of that body (the nearest one above it); a collider without a body is static and
// follows its transform when that moves. A trigger reports overlaps instead of colliding.
// A disabled collider, or one on an inactive object, takes no contacts and no ray hits.
class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the volume in the collider's local space (scaled with the transform).
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    bool IsTrigger() const { return _isTrigger; }
    // Switching the flag ends the collider's current overlaps and contacts: whatever it touches
    // afterwards begins anew, as a trigger or as a solid contact.
    void SetIsTrigger(bool isTrigger);
    // The nearest Rigidbody on this object or above it that takes part in physics, or null.
    Rigidbody* OwningBody() const;

protected:
    Collider();
    // Changed dimensions take effect before the next physics step or query.
    void MarkShapeChanged();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    friend class ColliderPlacement;
    friend class ContactTracker;
    friend class ContactDelivery;
    friend class RayCollector;

    // Sizes the Bullet shape for the world: the authored dimensions times the world scale.
    virtual void FitShape(const Vector3& worldScale) = 0;
    virtual btCollisionShape& Shape() = 0;

    Vector3 _center{0.0f};
    bool _isTrigger = false;
    std::unique_ptr<ColliderCore> _core;
};

}  // namespace engine
