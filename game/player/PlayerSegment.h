#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "framework/pooling/PoolItem.h"

namespace game {

// One pooled figure of the crowd.
class PlayerSegment : public tarnwick::Runtime::ObjectPooling::PoolItem<PlayerSegment> {
public:
    // Authored: the segment's contact collider.
    engine::Ref<engine::Collider> _collider;

    void ColliderSetActive(bool state);
};

}  // namespace game
