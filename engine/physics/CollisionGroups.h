#pragma once

namespace engine {

// Broadphase groups by kind of object. Static colliders never pair with each other (nothing there
// would be reported), but kinematic bodies pair with everything, so that a kinematic trigger, or a
// kinematic body entering a static trigger, reports its overlaps. Layers filter on top of these
// (PairFilter).
namespace CollisionGroups {
inline constexpr int kStatic = 1 << 0;
inline constexpr int kKinematic = 1 << 1;
inline constexpr int kDynamic = 1 << 2;
inline constexpr int kStaticMask = kKinematic | kDynamic;
inline constexpr int kBodyMask = kStatic | kKinematic | kDynamic;
}  // namespace CollisionGroups

}  // namespace engine
