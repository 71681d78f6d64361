#pragma once
#include <cstdint>

class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;

// Keeps one collider's Bullet shape where its transform says: as a child of its body's compound,
// or as a static object of its own. Work is done only when the transform's stamp moved, the
// collider's dimensions changed or the collider changed bodies.
class ColliderPlacement {
public:
    explicit ColliderPlacement(btDiscreteDynamicsWorld& world) : _world(world) {}

    // `body` is the nearest live body above the collider, or null.
    void Sync(Collider& collider, Rigidbody* body);
    void Detach(Collider& collider);
    // Puts the body's centre of mass at the volume-weighted centre of its solid colliders (the
    // transform's origin when it has none) and places the compound around it. The transform
    // stays where it is; the Bullet body moves.
    void Recentre(Rigidbody& body);

private:
    void Attach(Collider& collider, Rigidbody* body);
    // Refits the shape to the transform's scale; true when it changed.
    bool Fit(Collider& collider);
    void Place(Collider& collider, bool shapeChanged);
    btTransform Pose(const Collider& collider) const;

    btDiscreteDynamicsWorld& _world;
};

}  // namespace engine
