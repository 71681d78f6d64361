#include "engine/physics/internal/BodyCore.h"

#include <memory_resource>

#if defined(__SANITIZE_ADDRESS__)
#define TOWER_CORES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOWER_CORES_FROM_HEAP 1
#endif
#endif

namespace engine {

namespace {
// A body's core is a little over a kilobyte. The C library serves blocks that size from its sorted
// bins, and before each such request it first merges every small block freed since the last one:
// after a level's worth of objects was released, building the next level's bodies paid for that
// merge again and again. Cores come back here instead, ready for the next level. Never released:
// a body may outlive every static of the program. Under AddressSanitizer they come from the heap,
// so that a stale pointer to one is still caught.
std::pmr::memory_resource& CorePool() {
#ifdef TOWER_CORES_FROM_HEAP
    return *std::pmr::new_delete_resource();
#else
    static auto* pool = new std::pmr::synchronized_pool_resource();
    return *pool;
#endif
}
}  // namespace

void* BodyCore::operator new(std::size_t size) {
    return CorePool().allocate(size, alignof(BodyCore));
}

void BodyCore::operator delete(void* block, std::size_t size) {
    CorePool().deallocate(block, size, alignof(BodyCore));
}

BodyCore::BodyCore(Rigidbody& owner)
    : owner(owner),
      compound(true),
      body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &compound)) {
    // The world applies gravity itself, so that a body added while asleep or after a gravity
    // change still gets the current value. A turning body keeps its angular velocity: Bullet's
    // implicit gyroscopic term would make long, flat pieces wobble as real ones do, but costs
    // more than the rest of a flying shard's step, and game physics does without it.
    body.setFlags((body.getFlags() | BT_DISABLE_WORLD_GRAVITY) &
                  ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    children.reserve(8);
}

BodyCore::~BodyCore() = default;

int BodyCore::AddChild(Collider& collider, btCollisionShape& shape, const btTransform& pose) {
    compound.addChildShape(InCompound(pose), &shape);
    children.push_back(&collider);
    compoundChanged = true;
    massChanged = true;
    return static_cast<int>(children.size()) - 1;
}

Collider* BodyCore::RemoveChild(int index) {
    compound.removeChildShapeByIndex(index);
    const int last = static_cast<int>(children.size()) - 1;
    Collider* moved = nullptr;
    if (index != last) {
        children[static_cast<std::size_t>(index)] = children.back();
        moved = children[static_cast<std::size_t>(index)];
    }
    children.pop_back();
    compoundChanged = true;
    massChanged = true;
    return moved;
}

btCollisionShape& BodyCore::WantedShape() {
    if (children.size() != 1) return compound;
    const btTransform& placed = compound.getChildTransform(0);
    if (placed.getOrigin() != btVector3(0.0f, 0.0f, 0.0f) ||
        !(placed.getBasis() == btMatrix3x3::getIdentity()))
        return compound;
    return *compound.getChildShape(0);
}

void BodyCore::SetShape(btCollisionShape& shape, btDiscreteDynamicsWorld& world) {
    if (body.getCollisionShape() == &shape) return;
    massChanged = true;
    if (!inWorld) {
        body.setCollisionShape(&shape);
        return;
    }
    const btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    const int group = proxy.m_collisionFilterGroup;
    const int mask = proxy.m_collisionFilterMask;
    world.removeRigidBody(&body);
    body.setCollisionShape(&shape);
    world.addRigidBody(&body, group, mask);
}

int BodyCore::ChildIndex(int reported) const {
    return body.getCollisionShape() == &compound ? reported : 0;
}

}  // namespace engine
