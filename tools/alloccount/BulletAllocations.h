#pragma once
#include <cstddef>

namespace alloccount {

// Allocations made through Bullet's allocator so far, for a program that links
// alloc_counter_bullet (Bullet allocates through its own functions, not operator new).
std::size_t BulletAllocations();

}  // namespace alloccount
