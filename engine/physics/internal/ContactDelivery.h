#pragma once
#include <cstdint>

namespace engine {

class Collider;
class SceneObject;
struct Collision;
struct ContactRecord;

// Hands one begun contact to the components of both colliders' objects and of their bodies'
// objects. Before every single callback it checks that both colliders can still take contacts:
// a callback that disables a collider, deactivates its object or destroys it (or switches its
// trigger flag) ends that collider's share of the step.
class ContactDelivery {
public:
    static void Deliver(const ContactRecord& record);

private:
    static bool CanTakeContacts(const Collider& collider, std::uint32_t id);
    static bool StillTouching(const ContactRecord& record);
    static void DeliverTrigger(const ContactRecord& record);
    static void DeliverCollision(const ContactRecord& record);
    static void SendTrigger(const ContactRecord& record, SceneObject& to, Collider& other);
    static void SendCollision(const ContactRecord& record, SceneObject& to,
                              const Collision& collision);
    static Collision MakeCollision(const ContactRecord& record, bool forA);
};

}  // namespace engine
