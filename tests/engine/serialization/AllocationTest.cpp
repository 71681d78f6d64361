// A small hostile stream must not make the reader allocate much: declared lengths are believed
// only as far as the bytes left can back them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/Reader.h"
#include "tests/engine/serialization/ReadErrors.h"
#include "tests/engine/serialization/StreamBytes.h"

namespace {

std::atomic<bool> gWatching{false};
std::atomic<std::size_t> gLargest{0};
std::atomic<long> gLive{0};  // allocations minus deallocations while watching

void Note(std::size_t size) {
    if (!gWatching.load(std::memory_order_relaxed)) return;
    ++gLive;
    std::size_t seen = gLargest.load(std::memory_order_relaxed);
    while (size > seen && !gLargest.compare_exchange_weak(seen, size)) {
    }
}

// Both deletes release through this rather than one calling the other: GCC takes a call to the
// global operator delete on memory from malloc as a mismatched pair.
void Release(void* p) noexcept {
    if (p && gWatching.load(std::memory_order_relaxed)) --gLive;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    Note(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}

namespace engine::nrbf {
namespace {

using test::StreamBytes;

// The largest single allocation while reading `bytes` (which must fail).
std::size_t LargestAllocation(const StreamBytes& bytes) {
    gLargest = 0;
    gWatching = true;
    const auto error = test::ReadError(bytes.Bytes());
    gWatching = false;
    EXPECT_TRUE(error);
    return gLargest;
}

constexpr std::size_t kSmall = 64 * 1024;

TEST(AllocationTest, HugeDeclaredLengthsCostNothingUntilBacked) {
    {
        StreamBytes s;
        s.Header().U8(0x10).I32(1).I32(1 << 20);
        EXPECT_LT(LargestAllocation(s), kSmall);
    }
    {
        StreamBytes s;
        s.Header().U8(0x11).I32(1).I32(1 << 20).U8(0x06).I32(2).Lps("a");
        EXPECT_LT(LargestAllocation(s), kSmall);
    }
    {
        StreamBytes s;
        s.Header().U8(0x0F).I32(1).I32(1 << 20).Hex("08");
        EXPECT_LT(LargestAllocation(s), kSmall);
    }
    {
        StreamBytes s;
        s.Header().U8(0x07).I32(1).Hex("00").I32(1).I32(1 << 20).Hex("02");
        EXPECT_LT(LargestAllocation(s), kSmall);
    }
    {
        StreamBytes s;
        s.Header().U8(0x04).I32(1).Lps("X").I32(1024).Lps("a");
        EXPECT_LT(LargestAllocation(s), kSmall);
    }
    {
        StreamBytes s;
        s.Header().U8(0x06).I32(1).Hex("FF FF FF 07");  // a string of 16 MiB announced
        EXPECT_LT(LargestAllocation(s), kSmall);
    }
    {
        StreamBytes s;
        s.Header().U8(0x10).I32(0x7FFFFFF0).I32(1).U8(0x06).I32(-0x7FFFFFF0).Lps("x");
        EXPECT_LT(LargestAllocation(s), kSmall);  // far-apart ids stay out of the dense tables
    }
}

// Objects that end up owning each other (a cycle the reader refuses, or objects the root never
// reaches) must be freed with the read, however it ends.
TEST(AllocationTest, NothingOutlivesARead) {
    const auto live = [](const StreamBytes& bytes, const ReadOptions& options) {
        gLive = 0;
        gWatching = true;
        try {
            Read(bytes.Bytes(), options);
        } catch (const FormatError&) {
        }
        gWatching = false;
        return gLive.load();
    };
    StreamBytes cycle;  // two arrays holding each other, under the root
    cycle.Header().U8(0x10).I32(1).I32(1).U8(0x09).I32(2);
    cycle.U8(0x10).I32(2).I32(1).U8(0x09).I32(1).End();
    StreamBytes unreachable;  // a root string, and two arrays holding each other beside it
    unreachable.Header().U8(0x06).I32(1).Lps("root");
    unreachable.U8(0x10).I32(2).I32(1).U8(0x09).I32(3);
    unreachable.U8(0x10).I32(3).I32(1).U8(0x09).I32(2).End();
    StreamBytes nestedRoot;  // the root stands inside an array, and each refers to the other
    nestedRoot.Header(2).U8(0x10).I32(1).I32(2).U8(0x10).I32(2).I32(1).U8(0x09).I32(1);
    nestedRoot.U8(0x09).I32(2).End();
    StreamBytes misfit;  // a shared array, then a reference to it where only strings may stand
    misfit.Header().U8(0x10).I32(1).I32(2).U8(0x09).I32(2).U8(0x09).I32(3);
    misfit.U8(0x10).I32(2).I32(1).U8(0x09).I32(3);
    misfit.U8(0x0C).I32(4).Lps("L");
    misfit.U8(0x05).I32(3).Lps("C").I32(1).Lps("s").Hex("06").I32(4).U8(0x09).I32(2).End();
    ReadOptions allow;
    allow.allowCycles = true;
    for (const StreamBytes* stream : {&cycle, &unreachable, &nestedRoot, &misfit}) {
        EXPECT_EQ(live(*stream, {}), 0);
        EXPECT_EQ(live(*stream, allow), 0);
    }
}

}  // namespace
}  // namespace engine::nrbf
