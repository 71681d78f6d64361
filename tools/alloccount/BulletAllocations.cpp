// Routes Bullet's allocation functions through counting ones. Kept apart from the tests so that no
// call site sees the replacement's body.
#include "tools/alloccount/BulletAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::size_t> bulletAllocations{0};

void* CountedMalloc(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void* CountedAlignedMalloc(std::size_t size, int alignment) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, (size + align - 1) & ~(align - 1));
}

const bool bulletCounted = [] {
    btAlignedAllocSetCustom(CountedMalloc, std::free);
    btAlignedAllocSetCustomAligned(CountedAlignedMalloc, std::free);
    return true;
}();

}  // namespace

namespace alloccount {

std::size_t BulletAllocations() {
    return bulletAllocations.load(std::memory_order_relaxed);
}

}  // namespace alloccount
