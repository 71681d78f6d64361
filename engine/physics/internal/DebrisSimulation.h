#pragma once
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
struct BodyCore;

// Moves debris without Bullet: a debris body meets only what does not move by physics (static
// colliders and the solid colliders of kinematic bodies), so it needs no broadphase and no
// general solver. Each step integrates it as Bullet would (gravity, then the placement from the
// new velocities), tests its solid colliders in closed form against every obstacle near it (a
// box's corners and edge middles, a sphere's centre, a capsule's two end centres, against an
// obstacle's box, sphere or capsule), stops it short of what it would pass into, with friction and
// without bounce, and puts it to sleep once it has rested long enough. Deterministic: the same
// scene gives the same flight, step by step. What each body touches goes out as contact points,
// so that the world reports the contacts that begin as it does Bullet's.
class DebrisSimulation {
public:
    // Friction and bounce of a debris contact: those of two Bullet bodies with Bullet's defaults.
    static constexpr float kFriction = 0.25f;
    // Passes over a body's contacts in one step.
    static constexpr int kIterations = 8;
    static constexpr int kMaxContacts = 16;

    // A point where a debris collider touches an obstacle, or is about to within the step.
    struct Touch {
        const Collider* debris;
        const Collider* obstacle;
        btVector3 point;
        // Out of the obstacle, toward the debris.
        btVector3 normal;
        // Apart by this much; negative when they overlap.
        btScalar distance;
    };
    using Touches = std::vector<Touch>;

    DebrisSimulation();

    // The obstacles of one step, gathered before the bodies move.
    void ClearObstacles() { _obstacles.clear(); }
    // A solid shape at `pose` in the world on the layers `layers`; shapes other than boxes,
    // spheres and capsules are met as their bounding box.
    void AddObstacle(const Collider& collider, const btCollisionShape& shape,
                     const btTransform& pose, std::uint32_t layers);
    int ObstacleCount() const { return static_cast<int>(_obstacles.size()); }
    // The radius about the centre of mass of a ball that holds the body's colliders, for
    // BodyCore::debrisRadius.
    static btScalar BoundingRadius(const BodyCore& core);

    // One step of one awake debris body, whose colliders meet the layers `meets`: its Bullet
    // body's placement and velocities move on by `step`; a body that has been still for the
    // sleep delay falls asleep instead. The new orientation is also left in the core's
    // debrisTurn, for the write-back.
    // What it touched at the start of the step goes to `touches`.
    // Whether it moved.
    bool Step(BodyCore& core, std::uint32_t meets, btScalar step, Touches& touches) const;
    // What a sleeping body touches where it lies.
    void Touching(const BodyCore& core, std::uint32_t meets, Touches& touches) const;

private:
    enum class Kind { Box, Sphere, Capsule };
    struct Obstacle {
        const Collider* collider;
        Kind kind;
        std::uint32_t layers;
        btTransform pose;
        btTransform inverse;
        // Box: half extents. Sphere and capsule: the radius in x, the capsule's half height in y.
        btVector3 size;
        // Capsule: the ends of its core segment in the world.
        btVector3 a, b;
    };
    // A point of a body's solid shapes, in the body's frame, with the radius around it.
    struct Feature {
        btVector3 at;
        btScalar radius;
        const Collider* collider;
    };
    struct Contact {
        const Feature* feature;
        const Obstacle* obstacle;
        btVector3 point;
        btVector3 normal;
        // How far the feature reaches into the obstacle; negative while it is still apart.
        btScalar depth;
        btScalar normalImpulse;
        // The impulse along the normal that takes one metre a second off the approach.
        btScalar mass;
    };
    struct Motion;

    // A body's solid features, or how many it has; `features` must hold kMaxFeatures.
    static constexpr int kMaxFeatures = 64;
    static int Features(const BodyCore& core, std::array<Feature, kMaxFeatures>& features);
    // How deep a ball at `p` of `radius` reaches into the obstacle, and the way out of it.
    static btScalar Depth(const Obstacle& o, const btVector3& p, btScalar radius,
                          btVector3& normal);
    // The obstacles on layers the body meets that come within `reach` of `centre`, at most
    // kMaxNear of them (the first in the world's list).
    static constexpr int kMaxNear = 16;
    using NearList = std::array<const Obstacle*, kMaxNear>;
    int FindNear(const btVector3& centre, btScalar reach, std::uint32_t meets,
                 NearList& near) const;
    static btScalar BallDistance(const Obstacle& o, const btVector3& centre);
    static int FindContacts(const btTransform& pose,
                            const std::array<Feature, kMaxFeatures>& features, int featureCount,
                            const Motion* motion, btScalar step, const NearList& near,
                            int nearCount, std::array<Contact, kMaxContacts>& contacts);
    static void Report(const std::array<Contact, kMaxContacts>& contacts, int count,
                       Touches& touches);
    static btQuaternion Turned(const btQuaternion& from, const btVector3& spin, btScalar step);
    static void Solve(Motion& motion, std::array<Contact, kMaxContacts>& contacts, int count,
                      btScalar step);
    // Out of whatever the contacts' features ended up in.
    static void PushOut(btTransform& pose, const std::array<Contact, kMaxContacts>& contacts,
                        int count);

    std::vector<Obstacle> _obstacles;
};

}  // namespace engine
