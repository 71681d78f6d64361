/*
 * Moves a body against a list of obstacles with its own contact search and solver, using the
 * Bullet body only for its state. Step adds gravity, picks the obstacles within reach, reduces the
 * body's solid shapes to a few points and balls, finds their contacts, solves impulses, moves the
 * pose and pushes it out of leftover overlap. Bodies do not meet each other here, only the
 * obstacles added beforehand. A body that has been still long enough is put to sleep instead, and
 * its contacts are still reported. Contacts hold pointers to features and obstacles, which must
 * outlive them.
 */
#include "engine/physics/internal/DebrisSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BodyCore.h"

namespace engine {

namespace {

// Bullet's own bound on turning: a quarter turn a step.
constexpr btScalar kMaxTurnPerStep = SIMD_HALF_PI;
// How far beyond its own motion a body looks for what it may meet this step.
constexpr btScalar kContactMargin = 0.01f;
// Passes of pushing a body out of what it ended up in (two, for a corner between two obstacles).
constexpr int kPushPasses = 2;
// Lengths, speeds and pushes below this count as zero, which keeps them out of divisions.
constexpr btScalar kTiny = 1e-6f;

// The fraction along the segment is clamped to its ends: from (0, 0, 0) to (0, 2, 0), the point
// (1, 3, 0) gives 6 / 4 = 1.5, cut to 1, so the far end. A segment without length gives its start,
// which makes a capsule of no height act as a ball.
btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    const btScalar t = length2 > kTiny
                           ? btClamped((p - a).dot(ab) / length2, btScalar(0), btScalar(1))
                           : btScalar(0);
    return a + ab * t;
}

// How deep a ball of `radius` at `p` is in a ball of `around` at `centre`.
btScalar BallDepth(const btVector3& centre, btScalar around, const btVector3& p, btScalar radius,
                   btVector3& normal) {
    // Positive when the balls overlap, negative when apart: radii 0.5 and 0.1 at distance 0.55
    // give 0.05. With both centres in one place there is no direction to take, so up is used.
    const btVector3 away = p - centre;
    const btScalar distance = away.length();
    normal = distance > kTiny ? away / distance : btVector3(0.0f, 1.0f, 0.0f);
    return around + radius - distance;
}

}  // namespace

// Working copy of a body's motion for one step, which the solver changes before Step writes it
// back. The centre stays put while solving, so lever arms and responses remain constant over the
// passes.
struct DebrisSimulation::Motion {
    btVector3 velocity;
    btVector3 spin;
    btVector3 centre;
    btScalar inverseMass;
    btMatrix3x3 inverseInertia;

    btVector3 VelocityAt(const btVector3& point) const {
        return velocity + spin.cross(point - centre);
    }
    // What an impulse of one along `direction` at `point` does to the speed there.
    btScalar Response(const btVector3& point, const btVector3& direction) const {
        // The push's share of straight motion plus that of turning. Straight through the centre
        // the arm adds nothing, so a mass of 2 answers with 0.5; off centre the result is larger.
        // Dividing a wanted change of speed by this gives the impulse needed.
        const btVector3 arm = point - centre;
        return inverseMass + direction.dot((inverseInertia * arm.cross(direction)).cross(arm));
    }
    void Apply(const btVector3& point, const btVector3& impulse) {
        velocity += impulse * inverseMass;
        spin += inverseInertia * (point - centre).cross(impulse);
    }
};

DebrisSimulation::DebrisSimulation() {
    _obstacles.reserve(64);
}

// Stores the shape in world space with its inverse pose, so that queries need not invert it. What
// size means depends on the kind: half extents for a box, the radius in x for a sphere, radius and
// half height for a capsule. The data is a copy, so a collider that moves later is not followed.
void DebrisSimulation::AddObstacle(const Collider& collider, const btCollisionShape& shape,
                                   const btTransform& pose, std::uint32_t layers) {
    Obstacle o{
        &collider,          Kind::Box,         layers, pose, pose.inverse(), btVector3(0, 0, 0),
        btVector3(0, 0, 0), btVector3(0, 0, 0)};
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            o.size = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            o.kind = Kind::Sphere;
            o.size.setX(static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            o.kind = Kind::Capsule;
            o.size.setValue(capsule.getRadius(), capsule.getHalfHeight(), 0.0f);
            btVector3 half(0.0f, 0.0f, 0.0f);
            // Bullet's half height leaves out the round caps, so the two ends are the centres of
            // the cap balls.
            half[capsule.getUpAxis()] = capsule.getHalfHeight();
            o.a = pose(-half);
            o.b = pose(half);
            break;
        }
        default: {
            // Any other shape is treated as its local bounding box, centred on that box and not on
            // the shape's origin: bounds (0, 0, 0) to (2, 4, 2) give size (1, 2, 1) around (1, 2,
            // 1). The inverse has to be taken again from the shifted pose, or queries would
            // measure from the old origin.
            btVector3 low, high;
            shape.getAabb(btTransform::getIdentity(), low, high);
            o.size = 0.5f * (high - low);
            o.pose = btTransform(pose.getBasis(), pose(0.5f * (high + low)));
            o.inverse = o.pose.inverse();
            break;
        }
    }
    _obstacles.push_back(o);
}

btScalar DebrisSimulation::BoundingRadius(const BodyCore& core) {
    btVector3 low, high;
    core.compound.getAabb(btTransform::getIdentity(), low, high);
    // Takes the larger reach on each axis: bounds (-1, 0, 0) to (0.5, 2, 0) give (1, 2, 0), so
    // about 2.24. This ball around the origin holds the compound in every orientation, though it
    // may be larger than needed.
    btVector3 far = high.absolute();
    far.setMax(low.absolute());
    return far.length();
}

// Distance from a point to the obstacle's surface. Inside, a box gives 0 while a sphere or capsule
// goes negative; either way the result is below a positive reach, so FindNear keeps the obstacle.
btScalar DebrisSimulation::BallDistance(const Obstacle& o, const btVector3& centre) {
    switch (o.kind) {
        case Kind::Sphere:
            return (centre - o.pose.getOrigin()).length() - o.size.x();
        case Kind::Capsule:
            return (centre - ClosestOnSegment(o.a, o.b, centre)).length() - o.size.x();
        case Kind::Box: {
            const btVector3 q = o.inverse(centre);
            btVector3 outside = q.absolute() - o.size;
            outside.setMax(btVector3(0.0f, 0.0f, 0.0f));
            return outside.length();
        }
    }
    return 0.0f;
}

// Keeps at most kMaxNear obstacles, in the order they were added and not by distance. The pointers
// lead into the obstacle list, so they hold only until another obstacle is added.
int DebrisSimulation::FindNear(const btVector3& centre, btScalar reach, std::uint32_t meets,
                               NearList& near) const {
    int count = 0;
    for (const Obstacle& o : _obstacles)
        if ((o.layers & meets) != 0 && BallDistance(o, centre) < reach && count < kMaxNear)
            near[static_cast<std::size_t>(count++)] = &o;
    return count;
}

// Lists the sample points of the solid children in the body's own space, so the same list serves
// the pose before the move and the one after. The lambda reads the collider variable by reference,
// so that must be set before a child's points are added. Points beyond kMaxFeatures are dropped.
int DebrisSimulation::Features(const BodyCore& core, std::array<Feature, kMaxFeatures>& features) {
    int count = 0;
    const Collider* collider = nullptr;
    const auto add = [&](const btVector3& at, btScalar radius) {
        if (count < kMaxFeatures)
            features[static_cast<std::size_t>(count++)] = {at, radius, collider};
    };
    for (std::size_t i = 0; i < core.children.size(); ++i) {
        collider = core.children[i];
        if (collider->IsTrigger()) continue;
        const int child = static_cast<int>(i);
        const btTransform& place = core.compound.getChildTransform(child);
        const btCollisionShape& shape = *core.compound.getChildShape(child);
        switch (shape.getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                add(place.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius());
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                btVector3 half(0.0f, 0.0f, 0.0f);
                half[capsule.getUpAxis()] = capsule.getHalfHeight();
                // The two cap balls stand for the whole capsule.
                add(place(-half), capsule.getRadius());
                add(place(half), capsule.getRadius());
                break;
            }
            default: {
                // A box, or any other shape as its box: corners and the middles of its edges.
                btVector3 low, high;
                shape.getAabb(btTransform::getIdentity(), low, high);
                const btVector3 mid = 0.5f * (high + low);
                const btVector3 h = 0.5f * (high - low);
                for (int x = -1; x <= 1; ++x)
                    for (int y = -1; y <= 1; ++y)
                        for (int z = -1; z <= 1; ++z) {
                            // No zero is a corner (8) and one zero the middle of an edge (12).
                            // Face middles and the box's centre have two or three and are skipped,
                            // leaving 20 points.
                            const int zeros = (x == 0) + (y == 0) + (z == 0);
                            if (zeros > 1) continue;
                            add(place(mid + btVector3(h.x() * x, h.y() * y, h.z() * z)), 0.0f);
                        }
                break;
            }
        }
    }
    return count;
}

// Positive when the feature overlaps the obstacle, negative by the gap when apart. The normal
// leads out of the obstacle toward the feature, in world space.
btScalar DebrisSimulation::Depth(const Obstacle& o, const btVector3& p, btScalar radius,
                                 btVector3& normal) {
    switch (o.kind) {
        case Kind::Sphere:
            return BallDepth(o.pose.getOrigin(), o.size.x(), p, radius, normal);
        case Kind::Capsule:
            return BallDepth(ClosestOnSegment(o.a, o.b, p), o.size.x(), p, radius, normal);
        case Kind::Box: {
            const btVector3 q = o.inverse(p);
            btVector3 inside = o.size - q.absolute();
            if (inside.x() >= 0.0f && inside.y() >= 0.0f && inside.z() >= 0.0f) {
                // Out through the nearest face.
                const int axis = inside.minAxis();
                // For half extents of 1 and a local point (0.9, 0.2, 0), the room left is (0.1,
                // 0.8, 1), so the way out is +x and the depth is 0.1 plus the radius.
                btVector3 local(0.0f, 0.0f, 0.0f);
                local[axis] = q[axis] < 0.0f ? -1.0f : 1.0f;
                normal = o.pose.getBasis() * local;
                return inside[axis] + radius;
            }
            // Points on the surface took the branch above, so here at least one axis lies beyond
            // the box and the distance to divide by is not zero.
            btVector3 nearest = q;
            nearest.setMax(-o.size);
            nearest.setMin(o.size);
            btVector3 away = q - nearest;
            const btScalar distance = away.length();
            normal = o.pose.getBasis() * (away / distance);
            return radius - distance;
        }
    }
    return -1.0f;
}

int DebrisSimulation::FindContacts(const btTransform& pose,
                                   const std::array<Feature, kMaxFeatures>& features,
                                   int featureCount, const Motion* motion, btScalar step,
                                   const NearList& near, int nearCount,
                                   std::array<Contact, kMaxContacts>& contacts) {
    // A null motion, as for a sleeping body, looks no further than the fixed margin.
    int count = 0;
    for (int n = 0; n < nearCount; ++n) {
        const Obstacle& o = *near[static_cast<std::size_t>(n)];
        for (int f = 0; f < featureCount; ++f) {
            const Feature& feature = features[static_cast<std::size_t>(f)];
            const btVector3 at = pose(feature.at);
            btVector3 normal(0.0f, 1.0f, 0.0f);
            const btScalar depth = Depth(o, at, feature.radius, normal);
            // Only what it can reach in this step counts: a point closing in on the obstacle
            // looks as far ahead as it moves toward it.
            btScalar gap = kContactMargin;
            if (motion != nullptr) {
                const btScalar closing = -motion->VelocityAt(at).dot(normal);
                // Closing at 3 with a step of 0.02 widens the gap from 0.01 to 0.07. Without this
                // a fast point would be noticed only once it was already inside.
                if (closing > 0.0f) gap += closing * step;
            }
            if (depth <= -gap) continue;
            // The contact point is on the feature's surface, on the side facing the obstacle.
            Contact c{&feature, &o, at - normal * feature.radius, normal, depth, 0.0f, 0.0f};
            if (count < kMaxContacts) {
                contacts[static_cast<std::size_t>(count++)] = c;
                continue;
            }
            // Full: the shallowest gives way to a deeper one.
            auto shallowest = std::min_element(
                contacts.begin(), contacts.end(),
                [](const Contact& x, const Contact& y) { return x.depth < y.depth; });
            if (shallowest->depth < depth) *shallowest = c;
        }
    }
    return count;
}

// Sequential impulses: no contact point may approach its obstacle faster than closes the gap
// within the step, and none is pulled. Friction then acts once for the whole patch, at the
// middle of the push, against the slide there and against the turn about the normal, up to its
// share of the push: contact by contact, the order of the points would make a flat landing swerve.
void DebrisSimulation::Solve(Motion& motion, std::array<Contact, kMaxContacts>& contacts, int count,
                             btScalar step) {
    for (int i = 0; i < count; ++i) {
        Contact& c = contacts[static_cast<std::size_t>(i)];
        // Impulse needed per unit of speed along the normal; constant while solving, so worked out
        // once.
        c.mass = 1.0f / motion.Response(c.point, c.normal);
    }
    for (int pass = 0; pass < kIterations; ++pass)
        for (int i = 0; i < count; ++i) {
            Contact& c = contacts[static_cast<std::size_t>(i)];
            // A gap of 0.05 with a step of 0.02 allows an approach of 2.5, which just closes it.
            // An overlapping contact allows none, and undoing the overlap is left to PushOut.
            const btScalar allowed = c.depth < 0.0f ? c.depth / step : 0.0f;
            const btScalar approach = motion.VelocityAt(c.point).dot(c.normal);
            // The running total is clamped, not the correction, so a later pass may take back what
            // an earlier one gave too much of. With 3 so far and a correction of -5, the total
            // becomes 0 and -3 is applied.
            const btScalar total =
                std::max(c.normalImpulse + (allowed - approach) * c.mass, btScalar(0));
            motion.Apply(c.point, c.normal * (total - c.normalImpulse));
            c.normalImpulse = total;
        }
    btScalar push = 0.0f;
    btVector3 middle(0.0f, 0.0f, 0.0f);
    btVector3 normal(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        const Contact& c = contacts[static_cast<std::size_t>(i)];
        push += c.normalImpulse;
        middle += c.point * c.normalImpulse;
        normal += c.normal * c.normalImpulse;
    }
    // Without any push there is no friction and nothing to divide by; opposing pushes that cancel
    // leave no normal to work with.
    if (push < kTiny || normal.length2() < kTiny * kTiny) return;
    middle /= push;
    normal.normalize();
    // The mean distance from the middle, weighted by push. A single contact gives 0, and then the
    // turn about the normal is not braked.
    btScalar reach = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Contact& c = contacts[static_cast<std::size_t>(i)];
        reach += (c.point - middle).length() * c.normalImpulse;
    }
    reach /= push;
    const btScalar limit = kFriction * push;

    const btVector3 v = motion.VelocityAt(middle);
    const btVector3 slide = v - normal * v.dot(normal);
    const btScalar speed = slide.length();
    if (speed > kTiny) {
        const btVector3 along = slide / speed;
        // With a response of 0.5, a slide of 3 needs an impulse of 6 to stop. If the limit is 4,
        // it takes away 2 and leaves 1.
        const btScalar taken = std::min(speed / motion.Response(middle, along), limit);
        motion.Apply(middle, -along * taken);
    }
    // Turning about the normal, the patch rubs at about its mean distance from the middle.
    const btScalar twist = motion.spin.dot(normal);
    // This is the inverse of inertia about the normal: a larger value means the body is easier to
    // turn. The twist is read after the slide impulse, which may have changed the spin.
    const btScalar resistance = normal.dot(motion.inverseInertia * normal);
    if (reach > kTiny && resistance > kTiny) {
        const btScalar wanted = std::abs(twist) / resistance;
        const btScalar taken = std::min(wanted, limit * reach);
        motion.spin -= motion.inverseInertia * normal * (twist < 0.0f ? -taken : taken);
    }
}

// Depths are measured again at the given pose, since those in the contacts belong to the pose
// before the move. Each pass shifts the body out of the deepest overlap alone, because moving by
// the sum would overshoot where several points rest on one face. Only the position changes, not
// the rotation.
void DebrisSimulation::PushOut(btTransform& pose, const std::array<Contact, kMaxContacts>& contacts,
                               int count) {
    for (int pass = 0; pass < kPushPasses; ++pass) {
        btScalar deepest = 0.0f;
        btVector3 way(0.0f, 0.0f, 0.0f);
        for (int i = 0; i < count; ++i) {
            const Contact& c = contacts[static_cast<std::size_t>(i)];
            btVector3 normal(0.0f, 1.0f, 0.0f);
            const btScalar depth =
                Depth(*c.obstacle, pose(c.feature->at), c.feature->radius, normal);
            if (depth > deepest) {
                deepest = depth;
                way = normal;
            }
        }
        if (deepest <= 0.0f) return;
        pose.setOrigin(pose.getOrigin() + way * deepest);
    }
}

// The orientation after turning at `spin` for `step`: the rotation by the spin's angle about its
// axis, put in front. As Bullet integrates, a step turns by at most an eighth of a turn.
btQuaternion DebrisSimulation::Turned(const btQuaternion& from, const btVector3& spin,
                                      btScalar step) {
    constexpr btScalar kMostPerStep = 0.25f * SIMD_PI;
    const btScalar rate = spin.length();
    btScalar angle = rate * step;
    // Also covers a body that does not spin, whose axis would need a division by zero.
    if (angle < 1e-6f) return from;
    angle = std::min(angle, kMostPerStep);
    const btVector3 axis = spin / rate;
    const btScalar half = 0.5f * angle;
    const btScalar s = std::sin(half);
    btQuaternion turned =
        btQuaternion(axis.x() * s, axis.y() * s, axis.z() * s, std::cos(half)) * from;
    // The result is fed back in on the next step, so normalizing keeps rounding errors from
    // building up.
    return turned.normalized();
}

void DebrisSimulation::Report(const std::array<Contact, kMaxContacts>& contacts, int count,
                              Touches& touches) {
    for (int i = 0; i < count; ++i) {
        const Contact& c = contacts[static_cast<std::size_t>(i)];
        // Depth becomes a gap by changing sign, so overlapping contacts are reported with a
        // negative distance.
        touches.push_back({c.feature->collider, c.obstacle->collider, c.point, c.normal, -c.depth});
    }
}

void DebrisSimulation::Touching(const BodyCore& core, std::uint32_t meets, Touches& touches) const {
    const btTransform& pose = core.body.getWorldTransform();
    NearList near;
    const int nearCount =
        FindNear(pose.getOrigin(), core.debrisRadius + kContactMargin, meets, near);
    if (nearCount == 0) return;
    std::array<Feature, kMaxFeatures> features;
    const int featureCount = Features(core, features);
    std::array<Contact, kMaxContacts> contacts;
    // The search runs while the arguments are evaluated, so the array is filled by the time Report
    // reads it.
    Report(contacts,
           FindContacts(pose, features, featureCount, nullptr, 0.0f, near, nearCount, contacts),
           touches);
}

// Advances the body by one step and returns true, or puts it to sleep and returns false. Contacts
// are appended to touches in both cases.
bool DebrisSimulation::Step(BodyCore& core, std::uint32_t meets, btScalar step,
                            Touches& touches) const {
    btRigidBody& body = core.body;
    // Still for long enough in the step before: asleep now, as Bullet puts its bodies to sleep.
    if (body.wantsSleeping()) {
        body.setActivationState(ISLAND_SLEEPING);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        Touching(core, meets, touches);
        return false;
    }
    // Gravity goes in before the contacts are solved, so a resting body's contacts cancel it
    // within the same step and it does not sink.
    Motion motion{body.getLinearVelocity() + body.getGravity() * step, body.getAngularVelocity(),
                  body.getWorldTransform().getOrigin(), body.getInvMass(), btMatrix3x3()};
    const btScalar turn = motion.spin.length() * step;
    if (turn > kMaxTurnPerStep) motion.spin *= kMaxTurnPerStep / turn;

    btTransform pose = body.getWorldTransform();
    const btScalar radius = core.debrisRadius;
    // No point of the body moves faster than its speed plus spin times radius, so this bounds what
    // it can meet in the step.
    const btScalar reach =
        (motion.velocity.length() + motion.spin.length() * radius) * step + kContactMargin;
    // Declared outside the block because the contacts point into the features, and PushOut reads
    // both after it.
    std::array<Feature, kMaxFeatures> features;
    std::array<Contact, kMaxContacts> contacts;
    int count = 0;
    NearList near;
    const int nearCount = FindNear(motion.centre, radius + reach, meets, near);
    if (nearCount > 0) {
        const int featureCount = Features(core, features);
        count =
            FindContacts(pose, features, featureCount, &motion, step, near, nearCount, contacts);
        Report(contacts, count, touches);
        if (count > 0) {
            const btMatrix3x3& turned = pose.getBasis();
            // Turns the local inverse inertia into world axes for the current orientation. It is
            // filled in only when there are contacts, as only Solve reads it.
            motion.inverseInertia =
                turned.scaled(body.getInvInertiaDiagLocal()) * turned.transpose();
            Solve(motion, contacts, count, step);
        }
    }
    btTransform next(pose.getBasis(), pose.getOrigin() + motion.velocity * step);
    // The quaternion is carried from step to step instead of being rebuilt from the matrix. While
    // the flag is set, a rotation written to the body by other code is overridden here, so such
    // code must clear the flag.
    core.debrisTurn =
        Turned(core.debrisTurnKept ? core.debrisTurn : pose.getRotation(), motion.spin, step);
    core.debrisTurnKept = true;
    next.setRotation(core.debrisTurn);
    PushOut(next, contacts, count);
    body.setLinearVelocity(motion.velocity);
    body.setAngularVelocity(motion.spin);
    body.setWorldTransform(next);
    // Bullet's motion state update starts from the interpolation values, so they have to follow
    // the new pose and velocities.
    body.setInterpolationWorldTransform(next);
    body.setInterpolationLinearVelocity(motion.velocity);
    body.setInterpolationAngularVelocity(motion.spin);
    // Must come after the new velocities are set: it times how long the body has been slow, which
    // wantsSleeping reads at the start of the next step.
    body.updateDeactivation(step);
    return true;
}

}  // namespace engine
