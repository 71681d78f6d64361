/*
 * Keeps a Bullet world in step with the scene's bodies, colliders and joints. SimulatePhysics
 * first carries scene changes into Bullet through SyncScene, then applies pending motion, steps
 * Bullet and the debris, and writes the moved bodies back to their transforms. Components register
 * themselves in lists, and each one's core holds its slot there and its state in the world. Change
 * stamps tell a move made by code from one that physics wrote itself. Ray casts run SyncScene too,
 * so they see the scene as it stands.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyCore.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderCore.h"
#include "engine/physics/internal/ColliderPlacement.h"
#include "engine/physics/internal/ContactDelivery.h"
#include "engine/physics/internal/ContactWorld.h"
#include "engine/physics/internal/JointCore.h"
#include "engine/physics/internal/PhysicsWorldParts.h"
#include "engine/physics/internal/RayCollector.h"
#include "engine/physics/internal/WakeTouching.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Set by the constructor and cleared by the destructor; components read it through Current() when
// they activate.
PhysicsWorld* current = nullptr;

// A ray without a range still needs an end point; this is far beyond any level.
constexpr float kLongestRay = 1.0e6f;
// Bodies nested in bodies are written back parent first; this bounds the passes that need.
constexpr int kMaxWriteBackPasses = 8;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The sum of the local stamps from `from` up to `to` (not counted): it stays the same while
// nothing between them moves. Never 0 for a chain that reaches `to`, since every stamp starts at 1.
std::uint64_t ChainStamp(const Transform& from, const Transform& to) {
    // Two transforms below `to` with local stamps 3 and 1 give 1 + 3 + 1 = 5. When `from` is `to`
    // itself the sum is 1, which still differs from the 0 for a chain that misses `to`.
    std::uint64_t sum = 1;
    for (const Transform* t = &from; t != &to; t = t->Parent()) {
        if (t == nullptr) return 0;
        sum += t->LocalChangeStamp();
    }
    return sum;
}

// Removes in constant time by moving the last entry into the gap, so the order changes. The caller
// must then correct the moved entry's slot, unless the removed entry was itself the last.
template <class T>
void SwapRemove(std::vector<T*>& list, int slot) {
    list[static_cast<std::size_t>(slot)] = list.back();
    list.pop_back();
}

// Needs the compound's children to be in place, since the inertia comes from their shapes.
btVector3 InertiaOf(const BodyCore& core, float mass) {
    btVector3 inertia;
    if (core.compound.getNumChildShapes() > 0) {
        core.body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    } else {
        // A body without colliders still turns: give it the inertia of a half-metre ball.
        const float ball = 0.4f * mass * 0.25f;
        // A solid ball has 2/5 of mass times radius squared: with mass 2 and radius 0.5 that is
        // 0.4 * 2 * 0.25 = 0.2 about each axis.
        inertia.setValue(ball, ball, ball);
    }
    // Shapes scaled to almost nothing would make the body spin without bound.
    const float least = mass * 1e-4f;
    // Negative parts are made positive before the lower bound is applied; with mass 2 that bound
    // is 0.0002.
    inertia = inertia.absolute();
    inertia.setMax(btVector3(least, least, least));
    return inertia;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Checked before anything global is touched, so a refused second world leaves the first one's
    // sleep delay and current pointer as they were.
    if (current != nullptr)
        throw std::logic_error("only one engine::PhysicsWorld may exist at a time");
    _parts = std::make_unique<PhysicsWorldParts>(_layers);
    _parts->world->setGravity(ToBullet(_gravity));
    // The sleep delay is a global of Bullet, not a setting of one world, so the old value is kept
    // for the destructor to put back.
    _previousSleepDelay = gDeactivationTime;
    gDeactivationTime = _sleepDelay;
    _colliders.reserve(1024);
    _bodies.reserve(512);
    _joints.reserve(64);
    _bodyByTransform.reserve(1024);
    _scratchColliders.reserve(256);
    current = this;
    AdoptExistingComponents();
}

// Components may outlive the world. Joints go first because their constraints refer to the bodies,
// then the colliders leave their bodies, then the bodies leave Bullet. Clearing each world pointer
// keeps the components' own destructors from calling back into this world.
PhysicsWorld::~PhysicsWorld() {
    for (Joint* joint : _joints) {
        ReleaseConstraint(*joint);
        joint->_core->world = nullptr;
        joint->_core->slot = -1;
    }
    for (Collider* collider : _colliders) {
        _parts->placement->Detach(*collider);
        collider->_core->world = nullptr;
        collider->_core->slot = -1;
    }
    for (Rigidbody* body : _bodies) {
        BodyCore& core = *body->_core;
        if (core.inWorld) _parts->world->removeRigidBody(&core.body);
        core.inWorld = false;
        core.inDebris = false;
        core.world = nullptr;
        core.slot = -1;
    }
    gDeactivationTime = _previousSleepDelay;
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

// Components that became active before there was a world found none to register with, so they are
// gathered here from the loaded scenes and the persistent one. The Add methods ignore a component
// that is registered already.
void PhysicsWorld::AdoptExistingComponents() {
    if (!Runtime::Exists()) return;
    Scenes& scenes = Runtime::Current().GetScenes();
    std::vector<Scene*> all = scenes.LoadedScenes();
    all.push_back(&scenes.PersistentScene());
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    for (Scene* scene : all)
        for (SceneObject* root : scene->RootObjects()) {
            root->FindComponentsInSubtree(bodies);
            root->FindComponentsInSubtree(colliders);
            root->FindComponentsInSubtree(joints);
        }
    for (Rigidbody* b : bodies)
        if (b->IsLive()) AddBody(*b);
    for (Collider* c : colliders)
        if (c->IsLive()) AddCollider(*c);
    for (Joint* j : joints)
        if (j->IsLive()) AddJoint(*j);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics: gravity must be finite");
        return;
    }
    _gravity = gravity;
    _parts->world->setGravity(ToBullet(gravity));
    // Makes the next FinishBodies run SetMassProperties for each body, which is where a body's own
    // gravity is chosen.
    for (Rigidbody* body : _bodies) body->_core->massChanged = true;
}

void PhysicsWorld::SetSleepDelay(float seconds) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Physics: the sleep delay must be positive and finite");
        return;
    }
    _sleepDelay = seconds;
    gDeactivationTime = seconds;
}

// --- layers

bool PhysicsWorld::RefusedLayer(int layer) const {
    if (LayerCollisionMatrix::IsLayer(layer)) return false;
    Log::Error("Physics: a layer must be in the range [0...31], not " + std::to_string(layer));
    return true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (RefusedLayer(a) || RefusedLayer(b)) return false;
    return _layers.Collide(a, b);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (RefusedLayer(a) || RefusedLayer(b)) return;
    // An unchanged pair must not set _layersChanged, which would make the next sync go through the
    // filters of all bodies and colliders.
    if (_layers.Collide(a, b) == collide) return;
    _layers.Set(a, b, collide);
    _layersChanged = true;
}

std::int32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    if (RefusedLayer(layer)) return 0;
    return static_cast<std::int32_t>(_layers.Mask(layer));
}

// Goes through SetLayersCollide pair by pair, which skips the pairs that already agree. A mask of
// 5 for layer 3 lets it meet layers 0 and 2 and no others.
void PhysicsWorld::SetLayerCollisionMask(int layer, std::int32_t mask) {
    if (RefusedLayer(layer)) return;
    const auto bits = static_cast<std::uint32_t>(mask);
    for (int other = 0; other < LayerCollisionMatrix::kLayers; ++other)
        SetLayersCollide(layer, other, ((bits >> other) & 1u) != 0);
}

// `layers` is a set of bits, since a body can have colliders on several layers. The object carries
// its own layers in user index 2 and the layers they meet in index 3, where StepDebris reads them.
// Layer 5 alone gives 32 in index 2.
void PhysicsWorld::ApplyFilter(btCollisionObject& object, std::uint32_t layers) {
    const auto own = static_cast<int>(layers);
    const auto meets = static_cast<int>(_layers.Meets(layers));
    if (object.getUserIndex2() == own && object.getUserIndex3() == meets) return;
    object.setUserIndex2(own);
    object.setUserIndex3(meets);
    // Not in the broadphase yet: the stored bits are enough, as there are no pairs to renew.
    if (object.getBroadphaseHandle() == nullptr) return;
    // Neighbours are woken before the refresh, because the refresh replaces the broadphase proxy
    // and drops the pairs the object has now.
    WakeTouching(*_parts->world, object);
    object.activate();
    _parts->world->refreshBroadphaseProxy(&object);
}

// --- registration

void PhysicsWorld::AddCollider(Collider& collider) {
    ColliderCore& core = *collider._core;
    // A collider that is registered already keeps its slot and id.
    if (core.world != nullptr) return;
    core.world = this;
    core.slot = static_cast<int>(_colliders.size());
    // Nothing enters Bullet here. These flags make the next SyncColliders look up the body and
    // place the collider with a freshly fitted shape.
    core.placed = false;
    core.shapeChanged = true;
    // The matrix may have changed while the collider was away.
    core.layer = -1;
    RenewColliderId(collider);
    _colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderCore& core = *collider._core;
    if (core.world != this) return;
    // Debris asleep on a solid collider would stay hanging in the air once it is gone. This has to
    // be asked before Detach, while the collider still counts as placed.
    if (core.placed && !collider.IsTrigger()) WakeDebris();
    _parts->placement->Detach(collider);
    SwapRemove(_colliders, core.slot);
    if (core.slot < static_cast<int>(_colliders.size()))
        _colliders[static_cast<std::size_t>(core.slot)]->_core->slot = core.slot;
    core.world = nullptr;
    core.slot = -1;
}

void PhysicsWorld::RenewColliderId(Collider& collider) {
    // Skips 0 when the counter stands there, so no collider gets the id 0.
    if (_nextColliderId == 0) ++_nextColliderId;
    collider._core->id = _nextColliderId++;
    // A trigger has no weight in its body; a switch moves the body's centre of mass.
    if (Rigidbody* body = collider._core->body) body->_core->compoundChanged = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    BodyCore& core = *body._core;
    if (core.world != nullptr) return;
    // The map holds one body per transform, which ResolveBody relies on. A refused body keeps a
    // null world, so RemoveBody returns early for it and leaves the first body's entry alone.
    if (!_bodyByTransform.emplace(&body.GetTransform(), &body).second) {
        Log::Error("'" + body.Owner().Name() +
                   "' has more than one Rigidbody; only the first takes part in physics");
        return;
    }
    core.world = this;
    core.slot = static_cast<int>(_bodies.size());
    core.massChanged = true;
    core.filterChanged = true;
    // With the stamp at 0 the next SyncBodies takes the body as moved and reads its pose and scale
    // from the transform.
    core.stamp = 0;
    _bodies.push_back(&body);
    ResolveAgainBelow(body);
}

// The colliders at and below a new body may belong to it now. Those of a body that goes are
// detached from it, which makes them look for theirs again too.
void PhysicsWorld::ResolveAgainBelow(const Rigidbody& body) {
    _scratchColliders.clear();
    body.Owner().FindComponentsInSubtree(_scratchColliders);
    for (Collider* collider : _scratchColliders) collider->_core->resolved = false;
}

// The order matters: constraints go while the Bullet body is still in the world, and the colliders
// leave the compound before the body itself does.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyCore& core = *body._core;
    if (core.world != this) return;
    DropConstraints(body);
    // Only a kinematic body in Bullet's world can have debris resting on it, since debris does not
    // meet dynamic bodies.
    if (core.inWorld && core.kinematicInWorld) WakeDebris();
    DetachChildren(body);
    if (core.inWorld) _parts->world->removeRigidBody(&core.body);
    core.inWorld = false;
    if (core.inDebris) --_debrisCount;
    core.inDebris = false;
    _bodyByTransform.erase(&body.GetTransform());
    SwapRemove(_bodies, core.slot);
    if (core.slot < static_cast<int>(_bodies.size()))
        _bodies[static_cast<std::size_t>(core.slot)]->_core->slot = core.slot;
    core.world = nullptr;
    core.slot = -1;
    // Forces, kicks and blasts not yet applied are dropped, so a body that is enabled again later
    // does not start with an old push.
    body._pendingForce = body._pendingAcceleration = Vector3(0.0f);
    body._pendingKick = body._pendingVelocityStep = Vector3(0.0f);
    body._blastCount = 0;
    body._motionPending = false;
}

// Wakes all the debris that moves by itself, not just what touches the thing that changed; pieces
// that still have support can fall asleep again.
void PhysicsWorld::WakeDebris() {
    for (Rigidbody* body : _bodies)
        if (body->_core->inDebris && !body->_core->kinematicInWorld)
            body->_core->body.activate(true);
}

void PhysicsWorld::DetachChildren(Rigidbody& body) {
    // Detach takes the collider out of this list, which is what ends the loop. Working from the
    // back avoids a copy of the list.
    std::vector<Collider*>& children = body._core->children;
    while (!children.empty()) _parts->placement->Detach(*children.back());
}

void PhysicsWorld::AddJoint(Joint& joint) {
    JointCore& core = *joint._core;
    if (core.world != nullptr) return;
    core.world = this;
    core.slot = static_cast<int>(_joints.size());
    // Only listed here. The constraint is made in SyncJoints, once the bodies it needs are in
    // Bullet's world.
    _joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointCore& core = *joint._core;
    if (core.world != this) return;
    ReleaseConstraint(joint);
    SwapRemove(_joints, core.slot);
    if (core.slot < static_cast<int>(_joints.size()))
        _joints[static_cast<std::size_t>(core.slot)]->_core->slot = core.slot;
    core.world = nullptr;
    core.slot = -1;
}

// --- the step

void PhysicsWorld::SimulatePhysics(float step) {
    SyncScene();
    ApplyPendingMotion(step);
    // With 0 substeps Bullet advances once by exactly `step` and carries no leftover time into the
    // next call.
    _parts->world->stepSimulation(step, 0, step);
    StepDebris(step);
    WriteBack();
    _parts->tracker.EndStep();
}

// Contacts are delivered apart from the step, so callbacks do not run while Bullet is stepping.
// The list is forgotten afterwards, so a contact is not reported twice.
void PhysicsWorld::DispatchContacts() {
    for (const ContactRecord* record : _parts->tracker.Began()) ContactDelivery::Deliver(*record);
    _parts->tracker.ForgetBegan();
}

// Each stage uses the one before: colliders are placed in bodies whose frame and scale are
// current, FinishBodies needs the finished compounds, and joints need both bodies in the world.
// _layersChanged is cleared last because SyncColliders reads it too.
void PhysicsWorld::SyncScene() {
    if (_layersChanged)
        for (Rigidbody* body : _bodies) body->_core->filterChanged = true;
    SyncBodies();
    SyncColliders();
    FinishBodies();
    SyncJoints();
    _layersChanged = false;
}

void PhysicsWorld::SyncBodies() {
    // The index moves on only for a body that stays: RemoveBody puts the last body into this slot,
    // and that one must be looked at next.
    for (std::size_t i = 0; i < _bodies.size();) {
        Rigidbody& body = *_bodies[i];
        // Destroyed during this frame: gone for physics now, not at the end of the frame.
        if (!body.IsAlive()) {
            RemoveBody(body);
            continue;
        }
        ++i;
        BodyCore& core = *body._core;
        const Transform& t = body.GetTransform();
        // WriteBody stores the stamp of its own write, so a differing stamp means something else
        // moved the transform.
        const bool moved = t.ChangeStamp() != core.stamp;
        if (moved) {
            core.SetFrame(ToBullet(t.Position(), t.Rotation()));
            core.stamp = t.ChangeStamp();
            const Vector3 scale = t.WorldScale();
            // The colliders were sized for the old scale; the flag makes IsCarried refuse them
            // until FinishBodies clears it.
            if (scale != core.scale) core.rescaled = true;
            core.scale = scale;
        }
        // Leaves moveRequested as it is. A target taken over by a ray cast's sync is therefore
        // still written back after the next step.
        if (!moved && !body._sweepTarget && !body._turnTarget) continue;
        btTransform pose = core.frame;
        // A sweep or turn target replaces just its own part of the pose; the other part stays the
        // transform's.
        if (body._sweepTarget) pose.setOrigin(ToBullet(*body._sweepTarget));
        if (body._turnTarget) pose.setRotation(ToBullet(*body._turnTarget));
        core.moveRequested = body._sweepTarget || body._turnTarget;
        body._sweepTarget.reset();
        body._turnTarget.reset();
        // Bullet's body transform sits at the centre of mass, so the object's pose is converted
        // before it is set.
        const btTransform bodyPose = core.BodyPose(pose);
        core.body.setWorldTransform(bodyPose);
        core.debrisTurnKept = false;
        // A kinematic body asked to move sweeps from where it was, so that Bullet gives it the
        // velocity that pushes others; anything else moved by code is placed.
        if (!(body._movedByCode && core.moveRequested))
            core.body.setInterpolationWorldTransform(bodyPose);
        core.body.activate(true);
        if (core.inWorld) _parts->world->updateSingleAabb(&core.body);
    }
}

// Starts at the transform itself, so a body on the same object wins over one further up. Null
// means the collider is static.
Rigidbody* PhysicsWorld::ResolveBody(const Transform& transform) const {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        auto found = _bodyByTransform.find(t);
        if (found != _bodyByTransform.end()) return found->second;
    }
    return nullptr;
}

void PhysicsWorld::SyncColliders() {
    for (std::size_t i = 0; i < _colliders.size();) {
        Collider& collider = *_colliders[i];
        // As in SyncBodies, the index stays put after a removal because another collider has taken
        // this slot.
        if (!collider.IsAlive()) {
            RemoveCollider(collider);
            continue;
        }
        ++i;
        ColliderCore& core = *collider._core;
        Rigidbody* body = core.body;
        const Transform& t = collider.GetTransform();
        // The search up the parents is repeated only for a collider that is new, was told to
        // resolve again, or moved in a way its body does not explain.
        bool looked = !core.placed || !core.resolved;
        if (!looked && t.ChangeStamp() != core.stamp) {
            // Moved only because its body moved (a turning tower's triggers): nothing to redo.
            if (IsCarried(collider))
                core.stamp = t.ChangeStamp();
            else
                looked = true;
        }
        if (looked) {
            body = ResolveBody(t);
            core.resolved = true;
        }
        const int layer = collider.Owner().Layer();
        if (layer != core.layer || _layersChanged) {
            // A body's filter is the union of its colliders' layers, so one collider changing
            // layer means FinishBodies must build it again.
            if (layer != core.layer && core.body != nullptr) core.body->_core->filterChanged = true;
            core.layer = layer;
            // Before placing, so that a collider that goes in on its own goes in filtered.
            ApplyFilter(core.staticObject, 1u << layer);
        }
        _parts->placement->Sync(collider, body);
        // Recorded after placing, as the state later stamps are compared with. A static collider
        // gets 0, which IsCarried never accepts.
        if (looked) core.chainStamp = body != nullptr ? ChainStamp(t, body->GetTransform()) : 0;
    }
}

// True when the collider stands in its body exactly as it was placed. The sum leaves out the
// body's own transform, so moving the body does not change it, while moving the collider or an
// object between them does.
bool PhysicsWorld::IsCarried(const Collider& collider) const {
    const ColliderCore& core = *collider._core;
    if (core.body == nullptr || core.shapeChanged || core.body->_core->rescaled) return false;
    return core.chainStamp != 0 &&
           ChainStamp(collider.GetTransform(), core.body->GetTransform()) == core.chainStamp;
}

void PhysicsWorld::FinishBodies() {
    for (Rigidbody* body : _bodies) {
        BodyCore& core = *body->_core;
        // Its colliders have been placed for the scale it has now.
        core.rescaled = false;
        // Whatever changes the body's shape (a collider that comes, goes or moves in it) marks
        // its compound changed.
        if (core.compoundChanged) {
            // The centre of mass is settled before the shape is handed to Bullet and before the
            // inertia is computed further down.
            _parts->placement->Recentre(*body);
            core.SetShape(core.WantedShape(), *_parts->world);
        }
        if (core.filterChanged) {
            std::uint32_t layers = 0;
            // Colliders on layers 0 and 3 give 1 | 8 = 9. The layers are valid here because
            // SyncColliders has just set them.
            for (const Collider* c : core.children) layers |= 1u << c->_core->layer;
            ApplyFilter(core.body, layers);
            core.filterChanged = false;
        }
        if (core.compoundChanged) {
            core.compound.recalculateLocalAabb();
            if (core.inDebris) core.debrisRadius = DebrisSimulation::BoundingRadius(core);
            if (core.inWorld) _parts->world->updateSingleAabb(&core.body);
            // A sleeping body would not notice that its colliders moved into something.
            core.body.activate(true);
            core.compoundChanged = false;
        }
        if (body->_isDebris) {
            // Entered again when the mass changed, when the body has just become debris, or when
            // it switched between kinematic and dynamic.
            if (core.massChanged || !core.inDebris || core.kinematicInWorld != body->_movedByCode)
                AddBodyToDebris(*body);
            continue;
        }
        // A body that has stopped being debris leaves the count first, then goes into Bullet's
        // world below, as inWorld is false for it.
        if (core.inDebris) --_debrisCount;
        core.inDebris = false;
        if (core.massChanged || !core.inWorld || core.kinematicInWorld != body->_movedByCode)
            AddBodyToBullet(*body);
    }
}

void PhysicsWorld::SetMassProperties(Rigidbody& body) {
    BodyCore& core = *body._core;
    const bool kinematic = body._movedByCode;
    // Both flags are cleared first, so a body that switches from kinematic to dynamic does not
    // keep the old one.
    int flags = core.body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        core.body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        core.body.setMassProps(body._mass, InertiaOf(core, body._mass));
    }
    // After setMassProps, which marks a massless body static.
    core.body.setCollisionFlags(flags);
    // The world-space inertia follows from the new local inertia and the body's present rotation.
    core.body.updateInertiaTensor();
    const bool falls = body._affectedByGravity && !kinematic;
    // Set after the mass, because Bullet turns this acceleration into a force with it.
    core.body.setGravity(falls ? ToBullet(_gravity) : btVector3(0.0f, 0.0f, 0.0f));
    core.massChanged = false;
}

void PhysicsWorld::AddBodyToDebris(Rigidbody& body) {
    BodyCore& core = *body._core;
    // Debris is moved by DebrisSimulation, so it must leave Bullet's world or it would be moved
    // twice.
    if (core.inWorld) {
        _parts->world->removeRigidBody(&core.body);
        core.inWorld = false;
    }
    SetMassProperties(body);
    core.debrisRadius = DebrisSimulation::BoundingRadius(core);
    core.debrisTurnKept = false;
    // The activation state and sleep timer are reset only on entry or a change of kind; a mere
    // change of mass leaves them alone.
    if (!core.inDebris || core.kinematicInWorld != body._movedByCode) {
        if (!core.inDebris) ++_debrisCount;
        core.inDebris = true;
        core.kinematicInWorld = body._movedByCode;
        core.body.setInterpolationWorldTransform(core.body.getWorldTransform());
        core.body.forceActivationState(body._movedByCode ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        core.body.setDeactivationTime(0.0f);
    }
}

void PhysicsWorld::StepDebris(float step) {
    if (_debrisCount == 0) return;
    // Gathered once per step and shared by all debris; it must follow Bullet's step to have the
    // kinematic bodies' new poses.
    GatherObstacles();
    for (Rigidbody* body : _bodies) {
        BodyCore& core = *body->_core;
        if (!core.inDebris || core.kinematicInWorld) continue;
        const auto meets = static_cast<std::uint32_t>(core.body.getUserIndex3());
        _parts->touches.clear();
        // The speed it meets things with, as Bullet's contacts see it: with this step's gravity.
        const Vector3 velocity =
            FromBullet(core.body.getLinearVelocity() + core.body.getGravity() * step);
        // A sleeping body goes on touching what it rests on, as a sleeping Bullet body does.
        if (core.body.isActive()) {
            if (_parts->debris.Step(core, meets, step, _parts->touches))
                WriteBody(*body, core.debrisTurn);
        } else {
            _parts->debris.Touching(core, meets, _parts->touches);
        }
        if (!_parts->touches.empty()) ReportTouches(*body, velocity);
    }
}

// Turns the touches of one piece into solid contact points in the tracker, with the debris as the
// first side, so they are delivered along with Bullet's contacts.
void PhysicsWorld::ReportTouches(Rigidbody& body, const Vector3& velocity) {
    ContactTracker::Side self;
    self.body = &body;
    self.dynamic = true;
    self.velocity = velocity;
    for (const DebrisSimulation::Touch& touch : _parts->touches) {
        self.collider = const_cast<Collider*>(touch.debris);
        ContactTracker::Side other;
        other.collider = const_cast<Collider*>(touch.obstacle);
        // Null for a static obstacle, whose velocity then keeps its default.
        other.body = other.collider->_core->body;
        if (other.body != nullptr)
            other.velocity = FromBullet(other.body->_core->body.getLinearVelocity());
        _parts->tracker.AddSolidPoint(self, other, FromBullet(touch.point),
                                      FromBullet(touch.normal), touch.distance);
    }
}

// What debris meets: every solid collider that physics does not move, where it stands after the
// step.
void PhysicsWorld::GatherObstacles() {
    _parts->debris.ClearObstacles();
    for (const Collider* collider : _colliders) {
        const ColliderCore& core = *collider->_core;
        if (collider->IsTrigger() || !core.placed || core.layer < 0) continue;
        const std::uint32_t layer = 1u << core.layer;
        // A collider without a body has a Bullet object of its own, so its stored pose is already
        // the world pose.
        if (core.inStaticWorld) {
            _parts->debris.AddObstacle(*collider, *core.staticObject.getCollisionShape(), core.pose,
                                       layer);
            continue;
        }
        const BodyCore* owner = core.body != nullptr ? core.body->_core.get() : nullptr;
        // Dynamic bodies are left out, and so is other debris, which is not in Bullet's world.
        if (owner == nullptr || !owner->inWorld || !owner->kinematicInWorld) continue;
        // Uses the child inside the compound, placed by the body's transform times the child's
        // own.
        _parts->debris.AddObstacle(
            *collider, *owner->compound.getChildShape(core.childIndex),
            owner->body.getWorldTransform() * owner->compound.getChildTransform(core.childIndex),
            layer);
    }
}

void PhysicsWorld::AddBodyToBullet(Rigidbody& body) {
    BodyCore& core = *body._core;
    const bool kinematic = body._movedByCode;
    // The broadphase group is given when a body is added, so changing between kinematic and
    // dynamic means taking it out and adding it again.
    if (core.inWorld && core.kinematicInWorld != kinematic) {
        _parts->world->removeRigidBody(&core.body);
        core.inWorld = false;
    }
    // Must come before addRigidBody, since Bullet looks at the body's static and kinematic flags
    // when it is added. A body that only changed mass stays in the world and is done after this.
    SetMassProperties(body);
    if (!core.inWorld) {
        // Without this a kinematic body would start with the velocity of a jump from the origin.
        core.body.setInterpolationWorldTransform(core.body.getWorldTransform());
        _parts->world->addRigidBody(
            &core.body, kinematic ? CollisionGroups::kKinematic : CollisionGroups::kDynamic,
            CollisionGroups::kBodyMask);
        core.inWorld = true;
        core.kinematicInWorld = kinematic;
        // A kinematic body must not fall asleep, or Bullet would stop following its moves; a
        // dynamic one starts awake.
        if (kinematic)
            core.body.setActivationState(DISABLE_DEACTIVATION);
        else
            core.body.forceActivationState(ACTIVE_TAG);
    }
}

void PhysicsWorld::ApplyPendingMotion(float step) {
    for (Rigidbody* body : _bodies) {
        if (!body->_motionPending) continue;
        body->_motionPending = false;
        // Blasts are resolved before the sum is formed, so that what they add counts in this step.
        body->ResolveBlasts();
        // Forces and accelerations act over the step, kicks and velocity steps at once. With mass
        // 2, a force of 10, a kick of 4 and a step of 0.02, the change is 5 * 0.02 + 2 = 2.1.
        const Vector3 change =
            (body->_pendingForce / body->_mass + body->_pendingAcceleration) * step +
            body->_pendingKick / body->_mass + body->_pendingVelocityStep;
        // Cleared for kinematic bodies too, so pushes they ignored do not appear when they turn
        // dynamic.
        body->_pendingForce = body->_pendingAcceleration = Vector3(0.0f);
        body->_pendingKick = body->_pendingVelocityStep = Vector3(0.0f);
        if (change == Vector3(0.0f) || body->_movedByCode) continue;
        btRigidBody& bt = body->_core->body;
        bt.setLinearVelocity(bt.getLinearVelocity() + ToBullet(change));
        bt.activate(true);
    }
}

// --- after the step

void PhysicsWorld::WriteBody(Rigidbody& body) {
    WriteBody(body, body._core->body.getWorldTransform().getRotation());
}

// Takes the rotation separately because debris supplies its own debrisTurn instead of the Bullet
// body's rotation.
void PhysicsWorld::WriteBody(Rigidbody& body, const btQuaternion& turn) {
    BodyCore& core = *body._core;
    // The reverse of BodyPose: from the centre of mass back to the object's own frame.
    const btTransform pose = core.FramePose(core.body.getWorldTransform());
    Transform& t = body.GetTransform();
    const std::uint64_t before = t.ChangeStamp();
    t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(turn));
    // Marks this change as physics' own, so the next SyncBodies does not place the body again and
    // wake it.
    core.stamp = t.ChangeStamp();
    // A collider on the body's own object that was in place still sits where it did in it.
    for (Collider* c : core.children)
        if (&c->GetTransform() == &t && c->_core->stamp == before) c->_core->stamp = core.stamp;
    core.SetFrame(pose);
    core.moveRequested = false;
}

// Debris is written as it is stepped (StepDebris).
void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : _bodies) {
        const BodyCore& core = *body->_core;
        if (!core.inWorld) continue;
        // Sleeping bodies are skipped, as their transforms are already right. A kinematic body is
        // written only when a sweep or turn was asked for; otherwise its transform is the source
        // of its pose.
        const bool moves = core.kinematicInWorld ? core.moveRequested : core.body.isActive();
        if (moves) WriteBody(*body);
    }
    // A body below another was moved again when the one above it was written; put it back.
    for (int pass = 0; pass < kMaxWriteBackPasses; ++pass) {
        bool again = false;
        for (Rigidbody* body : _bodies) {
            const BodyCore& core = *body->_core;
            // A kinematic body below a moving one is left where its parent carried it; its stamp
            // now differs, so the next SyncBodies hands the new pose to Bullet.
            if ((!core.inWorld && !core.inDebris) || core.kinematicInWorld) continue;
            if (body->GetTransform().ChangeStamp() == core.stamp) continue;
            WriteBody(*body);
            again = true;
        }
        // A pass that wrote nothing means no stamp differs any more. Writing a body can move the
        // bodies below it, so a chain of nested bodies may need several passes.
        if (!again) break;
    }
}

// --- joints

void PhysicsWorld::SyncJoints() {
    for (std::size_t i = 0; i < _joints.size();) {
        Joint& joint = *_joints[i];
        if (!joint.IsAlive()) {
            RemoveJoint(joint);
            continue;
        }
        ++i;
        SyncJoint(joint);
    }
}

void PhysicsWorld::SyncJoint(Joint& joint) {
    JointCore& core = *joint._core;
    Rigidbody* own = joint.FindComponent<Rigidbody>();
    Rigidbody* other = joint.ConnectedBody();
    // A body counts only while it is in Bullet's world, which leaves out debris and bodies that
    // are not registered.
    BodyCore* a = own != nullptr && own->_core->inWorld ? own->_core.get() : nullptr;
    BodyCore* b = other != nullptr && other->_core->inWorld ? other->_core.get() : nullptr;
    // A connected body that is set but not simulated makes the joint wait rather than hold on to
    // the world, and a body is never joined to itself.
    const bool holds = a != nullptr && (other == nullptr || b != nullptr) && a != b;
    // A constraint made for other bodies is released first, so a new one can be made below with
    // the placement they have now.
    if (core.constraint && (!holds || core.a != a || core.b != b)) ReleaseConstraint(joint);
    if (!holds || core.constraint) return;
    const btTransform& poseA = a->body.getWorldTransform();
    // The joint's frame is the first body's own, seen from the second. Unrotated bodies at x = 3
    // and x = 1 give an offset of 2; without a second body it is the first one's world pose.
    const btTransform frameB = b != nullptr ? b->body.getWorldTransform().inverse() * poseA : poseA;
    btRigidBody& bodyB = b != nullptr ? b->body : btTypedConstraint::getFixedBody();
    core.constraint = joint.CreateConstraint(a->body, bodyB, btTransform::getIdentity(), frameB);
    // The true argument turns off collisions between the two joined bodies.
    _parts->world->addConstraint(core.constraint.get(), true);
    core.a = a;
    core.b = b;
}

void PhysicsWorld::ReleaseConstraint(Joint& joint) {
    JointCore& core = *joint._core;
    if (!core.constraint) return;
    // Bullet holds a plain pointer to the constraint, so it is removed from the world before it is
    // destroyed.
    _parts->world->removeConstraint(core.constraint.get());
    core.constraint.reset();
    // Sleeping bodies would otherwise stay in place as if still joined.
    if (core.a != nullptr) core.a->body.activate(true);
    if (core.b != nullptr) core.b->body.activate(true);
    core.a = nullptr;
    core.b = nullptr;
}

// Called before a body leaves the world, so no constraint or joint core keeps a pointer to it.
void PhysicsWorld::DropConstraints(Rigidbody& body) {
    const BodyCore* core = body._core.get();
    for (Joint* joint : _joints)
        if (joint->_core->a == core || joint->_core->b == core) ReleaseConstraint(*joint);
}

// --- queries

bool PhysicsWorld::CastRay(const Vector3& origin, const Vector3& direction, RayHit& hit,
                           float maxDistance, std::int32_t layerMask, TriggerQuery triggers) {
    // The caller's hit is left untouched when nothing is found.
    RayHit found;
    if (CastRayInto(origin, direction, std::span<RayHit>(&found, 1), maxDistance, layerMask,
                    triggers) == 0)
        return false;
    hit = found;
    return true;
}

int PhysicsWorld::CastRayInto(const Vector3& origin, const Vector3& direction,
                              std::span<RayHit> hits, float maxDistance, std::int32_t layerMask,
                              TriggerQuery triggers) {
    const float length = glm::length(direction);
    // The finite length also rules out a direction with NaN or infinite parts, and the negated
    // comparison refuses a NaN range.
    if (hits.empty() || !IsFinite(origin) || !std::isfinite(length) || length < 1e-12f ||
        !(maxDistance > 0.0f))
        return 0;
    const Vector3 unit = direction / length;
    // An infinite range becomes 1.0e6, since infinity times a zero part of the direction would
    // give NaN in the end point.
    const float reach = std::min(maxDistance, kLongestRay);
    // Objects moved since the last step are found where they are now. This makes a ray cast change
    // the world: dead components are dropped and pending moves are taken over.
    SyncScene();
    RayCollector collector(hits, layerMask, triggers, origin, unit, reach);
    _parts->world->rayTest(ToBullet(origin), ToBullet(origin + unit * reach), collector);
    return collector.Count();
}

}  // namespace engine
