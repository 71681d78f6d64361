/*
 * Keeps the Bullet shape and pose of a collider in step with the scene, either as a child of a
 * body's compound or as a static object of its own. Sync moves the collider between these homes
 * through Detach and Attach when its body changes; otherwise Fit and Place update it where it is,
 * and the transform stamp spares colliders that stood still. Pose picks its frame from the body
 * stored in the core, so that field must be set first. Recentre works per body on the poses stored
 * by the others, so it gives the right centre only after they are up to date.
 */
#include "engine/physics/internal/ColliderPlacement.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyCore.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderCore.h"
#include "engine/physics/internal/WakeTouching.h"

namespace engine {

namespace {

// There is no tolerance, so any difference counts as a move; Pose therefore returns exact values
// where it can.
bool SamePose(const btTransform& x, const btTransform& y) {
    return x.getOrigin() == y.getOrigin() && x.getBasis() == y.getBasis();
}

// What a shape holds, for weighing colliders against each other; shapes that are not one of the
// colliders' own kinds count by their bounding box.
btScalar ShapeVolume(const btCollisionShape& shape) {
    constexpr btScalar kBall = 4.0f / 3.0f * SIMD_PI;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // BoxShape keeps its margin inside the box, so the margin belongs to the size; the
            // factor 8 comes from doubling three half extents.
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            return kBall * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The straight part is a cylinder of twice the half height, and the two caps make one
            // ball: radius 1 and half height 1 give 2π + 4/3π, about 10.47.
            const btScalar r = capsule.getRadius();
            return SIMD_PI * r * r * 2.0f * capsule.getHalfHeight() + kBall * r * r * r;
        }
        default: {
            btVector3 low, high;
            shape.getAabb(btTransform::getIdentity(), low, high);
            const btVector3 size = high - low;
            return size.x() * size.y() * size.z();
        }
    }
}

}  // namespace

void ColliderPlacement::Sync(Collider& collider, Rigidbody* body) {
    ColliderCore& core = *collider._core;
    // Detach ignores a collider that is not placed, so a first placement and a change of body
    // share this path. Attach stores the current stamp and clears shapeChanged, so the test below
    // then returns without placing the collider twice.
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
    // The order matters: Pose reads the body set here, and the shape must be fitted before it is
    // handed over, because Bullet takes a child's bounds when it is added.
    core.body = body;
    core.placed = true;
    Fit(collider);
    core.pose = Pose(collider);
    core.stamp = collider.GetTransform().ChangeStamp();
    if (body != nullptr) {
        BodyCore& bc = *body->_core;
        core.childIndex = bc.AddChild(collider, collider.Shape(), core.pose);
        bc.filterChanged = true;
        // A body asleep in its old shape may not be at rest with the new one.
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
        // The last child fills the hole: taking index 1 out of four children moves child 3 to
        // index 1. Its own record must follow, or a later Place or Detach would reach the wrong
        // child.
        if (Collider* moved = bc.RemoveChild(core.childIndex))
            moved->_core->childIndex = core.childIndex;
        bc.filterChanged = true;
        bc.body.activate(true);
    }
    if (core.inStaticWorld) {
        // Waking comes before removal, because Bullet drops the object's pairs when it leaves, and
        // a body that rested on it would sleep on in mid-air.
        WakeTouching(_world, core.staticObject);
        _world.removeCollisionObject(&core.staticObject);
    }
    core.inStaticWorld = false;
    core.body = nullptr;
    core.childIndex = -1;
    core.placed = false;
}

bool ColliderPlacement::Fit(Collider& collider) {
    ColliderCore& core = *collider._core;
    const Vector3 scale = collider.GetTransform().WorldScale();
    // fittedScale starts as NaN, which equals nothing, so a collider that was never fitted cannot
    // pass as up to date.
    if (!core.shapeChanged && scale == core.fittedScale) return false;
    collider.FitShape(scale);
    core.fittedScale = scale;
    core.shapeChanged = false;
    return true;
}

void ColliderPlacement::Place(Collider& collider, bool shapeChanged) {
    ColliderCore& core = *collider._core;
    const btTransform pose = Pose(collider);
    // A collider without offset on the body's own object has the identity pose wherever the body
    // goes, so it stops here. A refitted one goes on even at the same pose, because the bounds
    // Bullet holds for it are old.
    if (!shapeChanged && SamePose(pose, core.pose)) return;
    core.pose = pose;
    if (core.body != nullptr) {
        BodyCore& bc = *core.body->_core;
        bc.compound.updateChildTransform(core.childIndex, bc.InCompound(pose), false);
        // The false above leaves the compound's overall bounds as they were; this flag records
        // that they are due, so several moved children can share one recalculation.
        bc.compoundChanged = true;
        if (shapeChanged) bc.massChanged = true;
        return;
    }
    core.staticObject.setWorldTransform(pose);
    // Setting the transform does not tell the broadphase, which would go on finding the object at
    // its old place.
    _world.updateSingleAabb(&core.staticObject);
}

btTransform ColliderPlacement::Pose(const Collider& collider) const {
    const Transform& t = collider.GetTransform();
    const btTransform world = ToBullet(t.LocalToWorldPoint(collider.Center()), t.Rotation());
    const Rigidbody* body = collider._core->body;
    if (body == nullptr) return world;
    // The inverse belongs to the frame last given to SetFrame, so the body's frame must be current
    // before its colliders are placed.
    if (&t != &body->GetTransform()) return body->_core->FrameInverse() * world;
    // On the body's own object the collider turns with the body exactly, and without an offset
    // it sits exactly on the body's origin: rounding must not make it look moved.
    if (collider.Center() == Vector3(0.0f)) return btTransform::getIdentity();
    return btTransform(btMatrix3x3::getIdentity(), body->_core->FrameInverse()(world.getOrigin()));
}

void ColliderPlacement::Recentre(Rigidbody& body) {
    BodyCore& bc = *body._core;
    btVector3 weighted(0.0f, 0.0f, 0.0f);
    btVector3 plain(0.0f, 0.0f, 0.0f);
    btScalar volume = 0.0f;
    int solid = 0;
    const btVector3* only = nullptr;
    for (std::size_t i = 0; i < bc.children.size(); ++i) {
        const Collider& c = *bc.children[i];
        // Triggers have no weight here, but as compound children they are still shifted with the
        // rest below.
        if (c.IsTrigger()) continue;
        const btVector3& at = c._core->pose.getOrigin();
        const btScalar v = ShapeVolume(*bc.compound.getChildShape(static_cast<int>(i)));
        weighted += at * v;
        plain += at;
        volume += v;
        only = &at;
        ++solid;
    }
    // Volumes of 1 and 3 at x = 0 and x = 4 give a centre of 12 / 4 = 3. If the solid colliders
    // have no volume at all, their plain mean of 2 is used, which avoids dividing by zero; with no
    // solid collider the centre returns to the transform's origin.
    btVector3 wanted(0.0f, 0.0f, 0.0f);
    // A lone collider is the centre itself, exactly, so that it can stand for the whole body.
    if (solid == 1)
        wanted = *only;
    else if (volume > 0.0f)
        wanted = weighted / volume;
    else if (solid > 0)
        wanted = plain / static_cast<btScalar>(solid);
    if (wanted == bc.centre) return;

    // The shift is in the body's frame. The Bullet body moves by it and the children move back by
    // it, so the colliders stay put in the world: when the centre goes from 0 to 3, a child at 4
    // changes from 4 to 1 within the compound.
    const btVector3 shift = wanted - bc.centre;
    btRigidBody& bt = bc.body;
    const auto moved = [&shift](const btTransform& x) {
        return btTransform(x.getBasis(), x.getOrigin() + x.getBasis() * shift);
    };
    // The new centre moves as that point of the body moves.
    const btVector3 arm = bt.getWorldTransform().getBasis() * shift;
    // Turning at 2 rad/s about z, a point at arm (1, 0, 0) moves (0, 2, 0) faster than the old
    // centre; without this term the shift would alter the body's flight.
    bt.setLinearVelocity(bt.getLinearVelocity() + bt.getAngularVelocity().cross(arm));
    bt.setWorldTransform(moved(bt.getWorldTransform()));
    // Bullet derives a kinematic body's velocity from its distance to this transform, so leaving
    // it behind would turn the shift into motion.
    bt.setInterpolationWorldTransform(moved(bt.getInterpolationWorldTransform()));
    // Must be stored before the loop, since InCompound subtracts it from each child's pose.
    bc.centre = wanted;
    for (std::size_t i = 0; i < bc.children.size(); ++i)
        bc.compound.updateChildTransform(static_cast<int>(i),
                                         bc.InCompound(bc.children[i]->_core->pose), false);
    bc.compoundChanged = true;
    bc.massChanged = true;
}

}  // namespace engine
