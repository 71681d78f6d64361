/*
 * Registers a joint with the current physics world while it is active; the world makes and
 * releases the Bullet constraint.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/JointCore.h"

namespace engine {

Joint::Joint() : _core(std::make_unique<JointCore>()) {}

Joint::~Joint() {
    if (_core->world != nullptr) _core->world->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    // Only stored here; the world compares it with the joined bodies at its next sync.
    _connectedBody = body;
}

void Joint::OnActivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddJoint(*this);
}

void Joint::OnDeactivate() {
    if (_core->world != nullptr) _core->world->RemoveJoint(*this);
}

}  // namespace engine
