#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/PushKind.h"

namespace engine {

class PhysicsWorld;
struct BodyCore;

// A simulated body. Its colliders are those on its own object and its descendants (up to the next
// body below); together they form one compound that follows their transforms. The physics step
// writes the body's placement back to its transform; a transform moved by code teleports the body.
// A kinematic body is moved only by code (SweepTo, TurnTo or its transform), pushes
// dynamic bodies and ignores forces and gravity. A disabled body (or one on an inactive object)
// leaves the simulation; colliders below it then belong to the next body up, or are static.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // Mass must be positive and finite; other values are refused with an error line.
    void SetMass(float mass);
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about the world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    bool AffectedByGravity() const { return _affectedByGravity; }
    void SetAffectedByGravity(bool affectedByGravity);
    bool IsMovedByCode() const { return _movedByCode; }
    void SetIsMovedByCode(bool movedByCode);
    // Debris flies on its own: it meets only solid colliders that physics does not move (static
    // ones and those of kinematic bodies) on the layers its own meet, and nothing else: no other
    // body, no trigger, no joint, no ray cast; its contacts with what it meets are reported as any
    // body's are. In exchange the world
    // moves it with a simple integrator and closed-form shape tests of its own instead of the
    // general solver, which a burst of hundreds of small pieces would keep busy. It falls, flies,
    // turns, is stopped by what it meets (without bounce), slides to a stop and sleeps as any
    // body does; forces, explosions and moves by code work as they do for any body.
    bool IsDebris() const { return _isDebris; }
    void SetIsDebris(bool isDebris);

    Vector3 Position() const;
    Quaternion Rotation() const;
    // Where the body's mass sits, in the world: the volume-weighted centre of its solid colliders
    // as the last physics step or query found them, or the transform's position when it has
    // none. Velocity() is the velocity of this point, and the body turns about it.
    Vector3 CentreOfMass() const;
    // Moves the body to the placement during the next physics step: a kinematic body sweeps there
    // (and pushes what is in its way), a dynamic one is placed there.
    void SweepTo(const Vector3& position);
    void TurnTo(const Quaternion& rotation);

    // Forces gather until the next physics step; see PushKind for what each mode means. A
    // kinematic body ignores them.
    void Push(const Vector3& force, PushKind mode = PushKind::Force);
    // A push away from `position` (moved down by `upwardsModifier` for the direction only) whose
    // strength falls off linearly to nothing at `radius`; bodies farther away get nothing. A
    // radius of 0 applies the full force at any distance. Distance and direction are taken from
    // the centre of mass at the next physics step, once the body's colliders as they are then
    // have been placed; a kinematic body ignores it.
    void PushFromBlast(float force, const Vector3& position, float radius,
                       float upwardsModifier = 0.0f, PushKind mode = PushKind::Force);

    // A body at rest stops being simulated until something touches it or code moves it.
    bool IsResting() const;
    void Wake();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    friend class ColliderPlacement;

    struct Blast {
        Vector3 position;
        float force;
        float radius;
        float upwardsModifier;
        PushKind mode;
    };
    // Explosions held for the next step without touching the heap; more in one step than fit
    // are worked out at once, from the centre of mass as last known.
    static constexpr int kMaxPendingBlasts = 4;

    void ApplyBlast(const Blast& blast);
    // Turns the held explosions into forces; the step calls it once the scene is in place.
    void ResolveBlasts();

    float _mass = 1.0f;
    bool _affectedByGravity = true;
    bool _movedByCode = false;
    bool _isDebris = false;
    // Pending until the next step, by how they turn into velocity.
    Vector3 _pendingForce{0.0f};
    Vector3 _pendingAcceleration{0.0f};
    Vector3 _pendingKick{0.0f};
    Vector3 _pendingVelocityStep{0.0f};
    // Something above is waiting for the next step.
    bool _motionPending = false;
    std::array<Blast, kMaxPendingBlasts> _blasts{};
    int _blastCount = 0;
    std::optional<Vector3> _sweepTarget;
    std::optional<Quaternion> _turnTarget;
    std::unique_ptr<BodyCore> _core;
};

}  // namespace engine
