/*
 * Collects what game code asks of a body and holds it until the physics step, while velocities and
 * waking go straight to the Bullet body in BodyCore. Pushes add up in one sum per mode. Blasts
 * wait in a small fixed array until ResolveBlasts turns them into pushes, so it has to run before
 * the sums are read. Switches of mass, gravity, kinematic or debris state store the value and
 * raise massChanged. Vectors that are not finite are refused before they reach any state, and a
 * body moved by code drops pushes.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyCore.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Bullet's defaults (0.8 m/s) would put a slowly sliding body to sleep; these are closer to what
// players read as "at rest".
constexpr float kLinearSleepThreshold = 0.1f;
constexpr float kAngularSleepThreshold = 0.1f;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// True means the caller must return with its state untouched. A single NaN let into a pending sum
// would stay, since NaN plus anything is NaN.
bool Refused(const Rigidbody& body, const Vector3& v, const char* what) {
    if (IsFinite(v)) return false;
    Log::Error(std::string("Rigidbody on '") + body.Owner().Name() + "': " + what +
               " must be finite");
    return true;
}

}  // namespace

Rigidbody::Rigidbody() : _core(std::make_unique<BodyCore>(*this)) {
    _core->body.setUserIndex(kBodyObjectTag);
    // The pointer leads to the BodyCore, not to the Rigidbody; code that gets a Bullet object back
    // must check the tag before casting it.
    _core->body.setUserPointer(_core.get());
    _core->body.setSleepingThresholds(kLinearSleepThreshold, kAngularSleepThreshold);
}

Rigidbody::~Rigidbody() {
    // This runs before the _core member is destroyed, so the world can still reach the Bullet body
    // while taking it out.
    if (_core->world != nullptr) _core->world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on '" + Owner().Name() + "': the mass must be positive and finite");
        return;
    }
    _mass = mass;
    _core->massChanged = true;
}

Vector3 Rigidbody::Velocity() const {
    return FromBullet(_core->body.getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (Refused(*this, velocity, "the velocity")) return;
    _core->body.setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, so without this the new velocity would wait until
    // something else woke it.
    if (!_movedByCode) _core->body.activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBullet(_core->body.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (Refused(*this, velocity, "the angular velocity")) return;
    _core->body.setAngularVelocity(ToBullet(velocity));
    if (!_movedByCode) _core->body.activate(true);
}

void Rigidbody::SetAffectedByGravity(bool affectedByGravity) {
    _affectedByGravity = affectedByGravity;
    _core->massChanged = true;
}

void Rigidbody::SetIsMovedByCode(bool movedByCode) {
    // Push and Wake go by the new value at once, while IsResting goes by kinematicInWorld, the
    // state the body was last added with.
    _movedByCode = movedByCode;
    _core->massChanged = true;
}

void Rigidbody::SetIsDebris(bool isDebris) {
    _isDebris = isDebris;
    _core->massChanged = true;
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

Vector3 Rigidbody::CentreOfMass() const {
    const Transform& t = GetTransform();
    // The centre is turned and moved but not scaled: with the transform at (10, 0, 0), turned 90
    // degrees about z, a centre of (1, 0, 0) lands at (10, 1, 0).
    return t.Position() + t.Rotation() * FromBullet(_core->centre);
}

void Rigidbody::SweepTo(const Vector3& position) {
    if (Refused(*this, position, "the position")) return;
    // Targets do not add up as pushes do: a second call before the step replaces the first.
    _sweepTarget = position;
}

void Rigidbody::TurnTo(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    // NaN passes the length comparison, so it needs the finite test; a length near zero would make
    // the division below meaningless.
    if (!std::isfinite(length) || length < 1e-6f) {
        Log::Error("Rigidbody on '" + Owner().Name() +
                   "': the rotation must be a finite, "
                   "non-zero quaternion");
        return;
    }
    _turnTarget = rotation / length;
}

void Rigidbody::Push(const Vector3& force, PushKind mode) {
    if (Refused(*this, force, "the force")) return;
    if (_movedByCode) return;
    _motionPending = true;
    // The sums stay apart because they turn into velocity differently: at a mass of 2, a Kick of 6
    // gives 3 m/s and a VelocityStep of 6 gives 6 m/s.
    switch (mode) {
        case PushKind::Force:
            _pendingForce += force;
            break;
        case PushKind::Acceleration:
            _pendingAcceleration += force;
            break;
        case PushKind::Kick:
            _pendingKick += force;
            break;
        case PushKind::VelocityStep:
            _pendingVelocityStep += force;
            break;
    }
}

void Rigidbody::PushFromBlast(float force, const Vector3& position, float radius,
                              float upwardsModifier, PushKind mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !IsFinite(position)) {
        Log::Error("Rigidbody on '" + Owner().Name() + "': explosion values must be finite");
        return;
    }
    if (_movedByCode) return;
    const Blast blast{position, force, radius, upwardsModifier, mode};
    if (_blastCount == kMaxPendingBlasts) {
        ApplyBlast(blast);
        return;
    }
    _blasts[static_cast<std::size_t>(_blastCount++)] = blast;
    // Raised already here, because until ResolveBlasts runs the sums may all be zero although a
    // blast is waiting.
    _motionPending = true;
}

void Rigidbody::ResolveBlasts() {
    // ApplyBlast adds to the sums through Push and leaves _blasts alone, so the count holds
    // throughout the loop.
    for (int i = 0; i < _blastCount; ++i) ApplyBlast(_blasts[static_cast<std::size_t>(i)]);
    _blastCount = 0;
}

void Rigidbody::ApplyBlast(const Blast& blast) {
    const Vector3 centre = CentreOfMass();
    const float distance = glm::length(centre - blast.position);
    if (blast.radius > 0.0f && distance > blast.radius) return;
    // At a radius of 10, a distance of 4 leaves 0.6 of the force and a distance of 10 leaves none.
    // The return above keeps the factor from going negative, which would pull the body in.
    const float falloff = blast.radius > 0.0f ? 1.0f - distance / blast.radius : 1.0f;
    // The modifier lowers the point the push comes from, not the sphere it reaches.
    const Vector3 away = centre - (blast.position - Vector3(0.0f, blast.upwardsModifier, 0.0f));
    // With the centre 3 along x from the blast and a modifier of 4, away is (3, 4, 0) and the
    // direction (0.6, 0.8, 0), while the falloff still uses the distance of 3.
    const float length = glm::length(away);
    // A body right at the centre has no direction to fly; it goes up rather than nowhere.
    const Vector3 direction = length > 1e-6f ? away / length : Vector3(0.0f, 1.0f, 0.0f);
    Push(direction * (blast.force * falloff), blast.mode);
}

bool Rigidbody::IsResting() const {
    // The activation state alone does not decide: a body in neither simulation, or added as
    // kinematic, is not resting whatever Bullet's state says.
    return (_core->inWorld || _core->inDebris) && !_core->kinematicInWorld &&
           _core->body.getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Wake() {
    if (!_movedByCode) _core->body.activate(true);
}

void Rigidbody::OnActivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDeactivate() {
    // Goes by the world stored in the core, not by Current(), so the body leaves the world that
    // holds it.
    if (_core->world != nullptr) _core->world->RemoveBody(*this);
}

}  // namespace engine
