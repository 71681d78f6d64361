#include "engine/serialization/internal/GraphArena.h"

#include <algorithm>
#include <new>

namespace engine::nrbf {

namespace {

// The arena lives at the start of its first block's allocation.
constexpr std::size_t kHeader = (sizeof(GraphArena) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);
// Users paid for at once: a graph of a few thousand nodes pays once.
constexpr std::size_t kPrepay = 4096;
constexpr std::size_t kMinBlock = 1024;
// Blocks double up to this; a large graph takes many of them rather than one huge one.
constexpr std::size_t kMaxBlock = std::size_t{1} << 20;

}  // namespace

GraphArena::Handle GraphArena::Create(std::size_t firstBlock) {
    const std::size_t size = std::clamp(firstBlock, kMinBlock, kMaxBlock);
    void* memory = ::operator new(kHeader + sizeof(Block) + size);
    auto* arena = new (memory) GraphArena();
    auto* block = new (static_cast<std::byte*>(memory) + kHeader) Block{nullptr, size};
    arena->_first = block;
    arena->Use(block);
    return Handle(arena);
}

void GraphArena::Use(Block* block) noexcept {
    _current = block;
    _next = block->Data();
    _end = _next + block->size;
}

void GraphArena::Rewind() noexcept {
    Use(_first);
}

void GraphArena::Prepay() {
    _users.fetch_add(kPrepay, std::memory_order_relaxed);
    _prepaid = kPrepay;
}

void GraphArena::EndBuild() noexcept {
    // The handle is still a user: this never brings the count to zero.
    _users.fetch_sub(_prepaid, std::memory_order_release);
    _prepaid = 0;
}

void GraphArena::NextBlock(std::size_t bytes) {
    Block* next = _current->next;
    if (!next || next->size < bytes) {
        const std::size_t size = std::max(bytes, std::min(_current->size * 2, kMaxBlock));
        void* memory = ::operator new(sizeof(Block) + size);
        next = new (memory) Block{_current->next, size};
        _current->next = next;
    }
    Use(next);
}

void GraphArena::Destroy() noexcept {
    for (Block* block = _first->next; block;) {
        Block* next = block->next;
        ::operator delete(block);
        block = next;
    }
    this->~GraphArena();
    ::operator delete(static_cast<void*>(this));
}

}  // namespace engine::nrbf
