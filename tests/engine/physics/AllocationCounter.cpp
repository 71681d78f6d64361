// Replaces the program's allocation functions, and Bullet's, with counting ones. Kept apart from
// the tests so that no call site sees the replacement's body.
#include "tests/engine/physics/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
std::atomic<long> bulletAllocations{0};

void* CountedMalloc(std::size_t size) {
    ++bulletAllocations;
    return std::malloc(size);
}

void* CountedAlignedMalloc(std::size_t size, int alignment) {
    ++bulletAllocations;
    const auto align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, (size + align - 1) & ~(align - 1));
}

const bool bulletCounted = [] {
    btAlignedAllocSetCustom(CountedMalloc, std::free);
    btAlignedAllocSetCustomAligned(CountedAlignedMalloc, std::free);
    return true;
}();

}  // namespace

namespace physics_test {

long AllocationCount() {
    return allocations.load();
}

long BulletAllocationCount() {
    return bulletAllocations.load();
}

}  // namespace physics_test

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
