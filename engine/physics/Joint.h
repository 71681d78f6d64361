#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct JointCore;

// Ties the Rigidbody on its own object to the connected body, or to its place in the world when
// none is set. The bodies keep the placement they had relative to each other when the joint took
// hold (when it was enabled or first found both bodies simulated); they do not collide with each
// other while joined. Disabling the joint lets them go.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);

protected:
    Joint();
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;

    // frameA and frameB are the joint's frame in each body's space.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;

    Ref<Rigidbody> _connectedBody;
    std::unique_ptr<JointCore> _core;
};

}  // namespace engine
