/*
 * Reads Bullet's manifolds into one flat list of records, then works out which pairs are new.
 * Collect empties the list and refills it, AddSolidPoint may append to it, and EndStep sorts it,
 * merges records of the same pair and compares the keys with those kept from the step before. The
 * pair and began lists hold pointers into the record list, so nothing may be added between EndStep
 * and the last use of Began.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/internal/BodyCore.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderCore.h"

namespace engine {

namespace {

// A solid pair begins when its shapes actually meet; once touching it stays so while Bullet keeps
// any point for it, so that a body resting on a floor does not begin again and again as the
// solver lets it hover a hair above.
constexpr float kSolidBeginDistance = 1e-3f;

// Clearing the lowest set bit leaves something only if another bit is set: 6 & 5 is 4, so two
// layers; 4 & 3 is 0, so one. Zero gives false.
bool SeveralLayers(int layers) {
    const auto bits = static_cast<std::uint32_t>(layers);
    return (bits & (bits - 1)) != 0;
}

// The lower id fills the upper half, so ids 3 and 7 give 0x0000000300000007. The cast must come
// before the shift, which would not fit in 32 bits.
std::uint64_t PairKey(std::uint32_t low, std::uint32_t high) {
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

}  // namespace

ContactTracker::ContactTracker(const LayerCollisionMatrix& layers) : _layers(layers) {
    _records.reserve(1024);
    _pairs.reserve(1024);
    _touching.reserve(1024);
    _touchingNext.reserve(1024);
    _began.reserve(256);
}

// A Side with a null collider means the object is not one to track, or the child index does not
// name a child; callers drop such points.
ContactTracker::Side ContactTracker::Resolve(const btCollisionObject& object, int childIndex) {
    Side side;
    if (object.getUserIndex() == kStaticObjectTag) {
        side.collider = static_cast<Collider*>(object.getUserPointer());
        return side;
    }
    if (object.getUserIndex() != kBodyObjectTag) return side;
    auto* core = static_cast<BodyCore*>(object.getUserPointer());
    childIndex = core->ChildIndex(childIndex);
    if (childIndex < 0 || childIndex >= static_cast<int>(core->children.size())) return side;
    side.collider = core->children[static_cast<std::size_t>(childIndex)];
    side.body = &core->owner;
    side.dynamic = !core->kinematicInWorld;
    side.velocity = FromBullet(core->body.getLinearVelocity());
    return side;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    _records.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) CollectManifold(*dispatcher.getManifoldByIndexInternal(i));
}

void ContactTracker::CollectManifold(btPersistentManifold& manifold) {
    const btCollisionObject& o0 = *manifold.getBody0();
    const btCollisionObject& o1 = *manifold.getBody1();
    // The broadphase has already settled every pair of single-layer objects.
    const bool mixed = SeveralLayers(o0.getUserIndex2()) || SeveralLayers(o1.getUserIndex2());
    // Runs backwards because Bullet fills a removed point's place with the last one, which has
    // then been visited already. Going forwards would skip it.
    for (int p = manifold.getNumContacts() - 1; p >= 0; --p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        const Side s0 = Resolve(o0, point.m_index0);
        const Side s1 = Resolve(o1, point.m_index1);
        if (s0.collider == nullptr || s1.collider == nullptr) continue;
        if (mixed && !_layers.Collide(s0.collider->_core->layer, s1.collider->_core->layer)) {
            manifold.removeContactPoint(p);
            continue;
        }
        if (s0.collider->IsTrigger() || s1.collider->IsTrigger()) {
            // A trigger point still apart is removed without a record, so a trigger record always
            // means real overlap and FindBegun needs no distance test for it.
            if (point.getDistance() <= 0.0f) AddPoint(s0, s1, point, true);
            manifold.removeContactPoint(p);
            continue;
        }
        // Solid contacts count only where something is simulated: kinematic and static
        // colliders pass through each other without a word.
        if (s0.dynamic || s1.dynamic) AddPoint(s0, s1, point, false);
    }
}

void ContactTracker::AddPoint(const Side& s0, const Side& s1, const btManifoldPoint& point,
                              bool trigger) {
    // Bullet's normal points toward its body 0.
    AddPoint(
        s0, s1,
        0.5f * (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())),
        FromBullet(point.m_normalWorldOnB), point.getDistance(), trigger);
}

void ContactTracker::AddSolidPoint(const Side& s0, const Side& s1, const Vector3& position,
                                   const Vector3& normal, float distance) {
    if (s0.collider == nullptr || s1.collider == nullptr) return;
    AddPoint(s0, s1, position, normal, distance, false);
}

void ContactTracker::AddPoint(const Side& s0, const Side& s1, const Vector3& position,
                              const Vector3& normalTowardS0, float distance, bool trigger) {
    const std::uint32_t id0 = s0.collider->_core->id;
    const std::uint32_t id1 = s1.collider->_core->id;
    // With ids 7 and 3, s1 becomes side a and the key is built from (3, 7). The normal is flipped
    // further down to match.
    const bool swap = id1 < id0;
    const Side& a = swap ? s1 : s0;
    const Side& b = swap ? s0 : s1;
    const std::uint64_t key = swap ? PairKey(id1, id0) : PairKey(id0, id1);

    // Points of one pair arrive together, so only the last record can be the same pair.
    if (_records.empty() || _records.back().key != key) {
        ContactRecord& r = _records.emplace_back();
        r.key = key;
        r.a = a.collider;
        r.b = b.collider;
        r.bodyA = a.body;
        r.bodyB = b.body;
        r.idA = a.collider->_core->id;
        r.idB = b.collider->_core->id;
        r.trigger = trigger;
        r.closingVelocity = b.velocity - a.velocity;
        r.closest = distance;
    }
    ContactRecord& r = _records.back();
    r.closest = std::min(r.closest, distance);
    // A trigger record keeps no points. A full solid record drops further ones, though their
    // distance has already counted toward closest.
    if (trigger || r.pointCount == ContactRecord::kMaxPoints) return;
    // Ours points toward side a.
    r.points[static_cast<std::size_t>(r.pointCount++)] = {
        position, swap ? -normalTowardS0 : normalTowardS0, distance};
}

// The order matters: FindBegun relies on the pairs being sorted with one entry per key.
void ContactTracker::EndStep() {
    SortAndMerge();
    FindBegun();
}

void ContactTracker::SortAndMerge() {
    _pairs.clear();
    // Pointers are taken only now that the list has stopped growing, since an append could move
    // the records.
    for (ContactRecord& r : _records) _pairs.push_back(&r);
    std::sort(_pairs.begin(), _pairs.end(),
              [](const ContactRecord* x, const ContactRecord* y) { return x->key < y->key; });
    // Compacts in place: kept never passes i, so no entry is overwritten before it is read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        ContactRecord* r = _pairs[i];
        if (kept > 0 && _pairs[kept - 1]->key == r->key) {
            ContactRecord& into = *_pairs[kept - 1];
            into.closest = std::min(into.closest, r->closest);
            for (int p = 0; p < r->pointCount && into.pointCount < ContactRecord::kMaxPoints; ++p)
                into.points[static_cast<std::size_t>(into.pointCount++)] =
                    r->points[static_cast<std::size_t>(p)];
            continue;
        }
        _pairs[kept++] = r;
    }
    _pairs.resize(kept);
}

// Walks two sorted key lists side by side. With 3 and 7 touching before and 3, 5 and 7 found now,
// only 5 is reported as begun, provided it is a trigger or close enough.
void ContactTracker::FindBegun() {
    _began.clear();
    _touchingNext.clear();
    std::size_t before = 0;
    for (const ContactRecord* r : _pairs) {
        while (before < _touching.size() && _touching[before] < r->key) ++before;
        const bool wasTouching = before < _touching.size() && _touching[before] == r->key;
        // A solid pair 0.004 apart stays touching if it was so before, but does not begin, as
        // 0.004 exceeds 0.001. It is then left out of the kept keys and can begin in a later step.
        const bool touching = r->trigger || wasTouching || r->closest <= kSolidBeginDistance;
        if (!touching) continue;
        _touchingNext.push_back(r->key);
        if (!wasTouching) _began.push_back(r);
    }
    // Swapping keeps the storage of both lists for the next step.
    std::swap(_touching, _touchingNext);
}

void ContactTracker::Clear() {
    _records.clear();
    _pairs.clear();
    _touching.clear();
    _began.clear();
}

}  // namespace engine
