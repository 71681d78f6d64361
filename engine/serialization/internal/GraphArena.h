#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine::nrbf {

// Memory for the nodes of one decoded graph: its arrays, class instances and layouts together
// with their shared-pointer control blocks. Nodes are carved from a few large blocks instead of
// costing a heap allocation each, and the blocks go back to the heap together when the last node
// made in them is gone, on whichever thread that happens.
//
// Only the reader that makes the graph carves nodes, and only while nobody else holds a node of
// the arena. One node kept from a graph keeps the memory of all of its graph's nodes (tens of bytes
// each, bounded by the stream's records) until it goes.
class GraphArena {
public:
    // For std::allocate_shared. It counts nothing itself: every allocation is a user of the
    // arena until it is deallocated, so a control block keeps its arena for exactly as long as it
    // needs it. Valid while the arena has a user; deallocating is the last thing it does.
    template <class T>
    class Allocator {
    public:
        using value_type = T;

        explicit Allocator(GraphArena& arena) noexcept : _arena(&arena) {}
        template <class U>
        Allocator(const Allocator<U>& other) noexcept : _arena(other.Arena()) {}

        T* allocate(std::size_t count) {
            static_assert(alignof(T) <= kAlign);
            return static_cast<T*>(_arena->Allocate(count * sizeof(T)));
        }
        void deallocate(T*, std::size_t) noexcept { _arena->DropUser(); }

        GraphArena* Arena() const noexcept { return _arena; }
        friend bool operator==(const Allocator& a, const Allocator& b) noexcept {
            return a._arena == b._arena;
        }

    private:
        GraphArena* _arena;
    };

    // The reader's own reference.
    struct Drop {
        void operator()(GraphArena* arena) const noexcept { arena->DropUser(); }
    };
    using Handle = std::unique_ptr<GraphArena, Drop>;

    // A new arena whose first block holds about `firstBlock` bytes of nodes; the handle is its
    // only user.
    static Handle Create(std::size_t firstBlock);

    // Whether the handle holding this arena is its only user: no node of it is alive anywhere,
    // and no other thread can make one alive again.
    bool IsUnshared() const noexcept { return _users.load(std::memory_order_acquire) == 1; }
    // Forgets every node, keeping the blocks for the next graph. Only while unshared.
    void Rewind() noexcept;

    // Bytes for one node, aligned for any type; a user of the arena until deallocated.
    void* Allocate(std::size_t bytes) {
        if (_prepaid == 0) Prepay();
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (bytes > static_cast<std::size_t>(_end - _next)) NextBlock(bytes);
        --_prepaid;
        void* at = _next;
        _next += bytes;
        return at;
    }
    // Gives back the users paid for in advance and not spent; before handing the graph out.
    void EndBuild() noexcept;

    GraphArena(const GraphArena&) = delete;
    GraphArena& operator=(const GraphArena&) = delete;

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    struct Block {
        Block* next;
        std::size_t size;
        std::byte* Data() noexcept { return reinterpret_cast<std::byte*>(this + 1); }
    };
    static_assert(sizeof(Block) % kAlign == 0);

    GraphArena() = default;
    ~GraphArena() = default;
    void DropUser() noexcept {
        if (_users.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy();
    }
    void Destroy() noexcept;
    void Prepay();
    // Moves on to a block with room for `bytes`, reusing the blocks of earlier graphs first.
    void NextBlock(std::size_t bytes);
    void Use(Block* block) noexcept;

    // Users: the handle, plus one for each node alive, plus the advance below.
    std::atomic<std::size_t> _users{1};
    // Users paid for in one atomic step and spent by Allocate without one. Only the builder's
    // thread touches it, and only while it builds.
    std::size_t _prepaid = 0;
    Block* _first = nullptr;
    Block* _current = nullptr;
    std::byte* _next = nullptr;
    std::byte* _end = nullptr;
};

}  // namespace engine::nrbf
