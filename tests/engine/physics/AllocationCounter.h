#pragma once

namespace physics_test {

// Allocations of this test program so far through operator new (the engine's own), and through
// Bullet's allocator.
long AllocationCount();
long BulletAllocationCount();

}  // namespace physics_test
