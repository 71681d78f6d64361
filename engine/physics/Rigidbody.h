#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/ForceMode.h"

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
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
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

    // Forces gather until the next physics step; see ForceMode for what each mode means. A
    // kinematic body ignores them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position` (moved down by `upwardsModifier` for the direction only) whose
    // strength falls off linearly to nothing at `radius`; bodies farther away get nothing. A
    // radius of 0 applies the full force at any distance. Distance and direction are taken from
    // the centre of mass at the next physics step, once the body's colliders as they are then
    // have been placed; a kinematic body ignores it.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A body at rest stops being simulated until something touches it or code moves it.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ColliderPlacement;

    struct Blast {
        Vector3 position;
        float force;
        float radius;
        float upwardsModifier;
        ForceMode mode;
    };
    // Explosions held for the next step without touching the heap; more in one step than fit
    // are worked out at once, from the centre of mass as last known.
    static constexpr int kMaxPendingBlasts = 4;

    void ApplyBlast(const Blast& blast);
    // Turns the held explosions into forces; the step calls it once the scene is in place.
    void ResolveBlasts();

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _isDebris = false;
    // Pending until the next step, by how they turn into velocity.
    Vector3 _pendingForce{0.0f};
    Vector3 _pendingAcceleration{0.0f};
    Vector3 _pendingImpulse{0.0f};
    Vector3 _pendingVelocityChange{0.0f};
    // Something above is waiting for the next step.
    bool _motionPending = false;
    std::array<Blast, kMaxPendingBlasts> _blasts{};
    int _blastCount = 0;
    std::optional<Vector3> _sweepTarget;
    std::optional<Quaternion> _turnTarget;
    std::unique_ptr<BodyCore> _core;
};

}  // namespace engine
