#include "engine/core/Transform.h"
#include "framework/pooling/Pool.h"

namespace tarnwick::Runtime::ObjectPooling {

// Compiled once here; the trajectory drawer and other users of bare transforms share it.
template class PoolBase<engine::Transform>;
template class Pool<engine::Transform>;

}  // namespace tarnwick::Runtime::ObjectPooling
