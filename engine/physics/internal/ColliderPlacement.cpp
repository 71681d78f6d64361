#include "engine/physics/internal/ColliderPlacement.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/internal/BodyCore.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/ColliderCore.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool SamePose(const btTransform& x, const btTransform& y) {
    return x.getOrigin() == y.getOrigin() && x.getBasis() == y.getBasis();
}

}  // namespace

void ColliderPlacement::Sync(Collider& collider, Rigidbody* body) {
    ColliderCore& core = *collider._core;
    if (!core.placed || core.body != body) {
        Detach(collider);
        Attach(collider, body);
    }
    const std::uint64_t stamp = collider.GetTransform().ChangeStamp();
    if (stamp == core.stamp && !core.shapeChanged) return;
    const bool fitted = Fit(collider);
    Place(collider, fitted);
    core.stamp = stamp;
}

void ColliderPlacement::Attach(Collider& collider, Rigidbody* body) {
    ColliderCore& core = *collider._core;
    core.body = body;
    core.placed = true;
    Fit(collider);
    core.pose = Pose(collider);
    core.stamp = collider.GetTransform().ChangeStamp();
    if (body != nullptr) {
        BodyCore& bc = *body->_core;
        core.childIndex = bc.AddChild(collider, collider.Shape(), core.pose);
        bc.body.activate(true);
        return;
    }
    core.staticObject.setCollisionShape(&collider.Shape());
    core.staticObject.setWorldTransform(core.pose);
    _world.addCollisionObject(&core.staticObject, CollisionGroups::kStatic,
                              CollisionGroups::kStaticMask);
    core.inStaticWorld = true;
}

void ColliderPlacement::Detach(Collider& collider) {
    ColliderCore& core = *collider._core;
    if (!core.placed) return;
    if (core.body != nullptr) {
        BodyCore& bc = *core.body->_core;
        // The shape may go away with the collider; the body must not keep pointing at it.
        if (bc.body.getCollisionShape() == bc.compound.getChildShape(core.childIndex))
            bc.SetShape(bc.compound, _world);
        if (Collider* moved = bc.RemoveChild(core.childIndex))
            moved->_core->childIndex = core.childIndex;
        bc.body.activate(true);
    }
    if (core.inStaticWorld) _world.removeCollisionObject(&core.staticObject);
    core.inStaticWorld = false;
    core.body = nullptr;
    core.childIndex = -1;
    core.placed = false;
}

bool ColliderPlacement::Fit(Collider& collider) {
    ColliderCore& core = *collider._core;
    const Vector3 scale = collider.GetTransform().WorldScale();
    if (!core.shapeChanged && scale == core.fittedScale) return false;
    collider.FitShape(scale);
    core.fittedScale = scale;
    core.shapeChanged = false;
    return true;
}

void ColliderPlacement::Place(Collider& collider, bool shapeChanged) {
    ColliderCore& core = *collider._core;
    const btTransform pose = Pose(collider);
    if (!shapeChanged && SamePose(pose, core.pose)) return;
    core.pose = pose;
    if (core.body != nullptr) {
        BodyCore& bc = *core.body->_core;
        bc.compound.updateChildTransform(core.childIndex, pose, false);
        bc.compoundChanged = true;
        if (shapeChanged) bc.massChanged = true;
        return;
    }
    core.staticObject.setWorldTransform(pose);
    _world.updateSingleAabb(&core.staticObject);
}

btTransform ColliderPlacement::Pose(const Collider& collider) const {
    const Transform& t = collider.GetTransform();
    const btTransform world = ToBullet(t.TransformPoint(collider.Center()), t.Rotation());
    if (collider._core->body == nullptr) return world;
    return collider._core->body->_core->frameInverse * world;
}

}  // namespace engine
