/*
 * Turns one contact record into calls on the components of up to four objects: side a's collider
 * object and body object, then side b's pair. The record's trigger flag picks the path, and the
 * collision path first builds one mirrored view of the contact for each side. Callbacks may change
 * the scene, so the record's two colliders are tested again before each component rather than once
 * per record.
 */
#include "engine/physics/internal/ContactDelivery.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderCore.h"
#include "engine/physics/internal/ContactRecord.h"

namespace engine {

namespace {

// The objects one side's contact goes to: the collider's own, then its body's when that is
// another one.
template <class F>
void ForEachReceiver(Collider& collider, Rigidbody* body, F&& send) {
    send(collider.Owner());
    // Tested after the first send, so a body that stops being alive during the collider's own
    // callbacks gets no second send.
    if (body != nullptr && body->IsAlive() && &body->Owner() != &collider.Owner())
        send(body->Owner());
}

}  // namespace

void ContactDelivery::Deliver(const ContactRecord& record) {
    if (!StillTouching(record)) return;
    if (record.trigger)
        DeliverTrigger(record);
    else
        DeliverCollision(record);
}

// The id stored in the record must still be the collider's current one. A collider that took a new
// id since the step fails here even if it is live again, so an old record cannot speak for its new
// state.
bool ContactDelivery::CanTakeContacts(const Collider& collider, std::uint32_t id) {
    return collider.IsAlive() && collider.IsLive() && collider._core->slot >= 0 &&
           collider._core->id == id;
}

bool ContactDelivery::StillTouching(const ContactRecord& record) {
    return CanTakeContacts(*record.a, record.idA) && CanTakeContacts(*record.b, record.idB);
}

void ContactDelivery::DeliverTrigger(const ContactRecord& record) {
    ForEachReceiver(*record.a, record.bodyA,
                    [&](SceneObject& to) { SendTrigger(record, to, *record.b); });
    ForEachReceiver(*record.b, record.bodyB,
                    [&](SceneObject& to) { SendTrigger(record, to, *record.a); });
}

void ContactDelivery::DeliverCollision(const ContactRecord& record) {
    const Collision forA = MakeCollision(record, true);
    const Collision forB = MakeCollision(record, false);
    ForEachReceiver(*record.a, record.bodyA,
                    [&](SceneObject& to) { SendCollision(record, to, forA); });
    ForEachReceiver(*record.b, record.bodyB,
                    [&](SceneObject& to) { SendCollision(record, to, forB); });
}

void ContactDelivery::SendTrigger(const ContactRecord& record, SceneObject& to, Collider& other) {
    to.ForEachComponent([&](Component& component) {
        // Returning leaves just this call of the lambda, so the test has to be repeated for each
        // component.
        if (!StillTouching(record)) return;
        Guard("OnTriggerContact", [&] { component.OnTriggerContact(other); });
    });
}

void ContactDelivery::SendCollision(const ContactRecord& record, SceneObject& to,
                                    const Collision& collision) {
    to.ForEachComponent([&](Component& component) {
        if (!StillTouching(record)) return;
        Guard("OnCollisionContact", [&] { component.OnCollisionContact(collision); });
    });
}

// Record values are from side a's view, so side b gets them negated. If a rests and b moves at (0,
// -5, 0), a is told (0, -5, 0) and b is told (0, 5, 0): each sees the other's velocity relative to
// itself.
Collision ContactDelivery::MakeCollision(const ContactRecord& record, bool forA) {
    Collision c;
    Collider* self = forA ? record.a : record.b;
    c.collider = forA ? record.b : record.a;
    c.rigidbody = forA ? record.bodyB : record.bodyA;
    c.closingVelocity = forA ? record.closingVelocity : -record.closingVelocity;
    c.pointCount = record.pointCount;
    for (int i = 0; i < record.pointCount; ++i) {
        const ContactRecord::Point& p = record.points[static_cast<std::size_t>(i)];
        c.contacts[static_cast<std::size_t>(i)] = {p.position, forA ? p.normal : -p.normal, p.gap,
                                                   self, c.collider};
    }
    return c;
}

}  // namespace engine
