#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A flat list of live items that each remember their place, so joining and leaving are O(1)
// (leaving moves the last item into the hole). Every item also keeps the sequence number it
// joined with, for walks that must not depend on the holes.
template <class T>
class SlotList {
public:
    struct Entry {
        T* item;
        int* slot;
        std::uint64_t sequence;
    };

    void Add(T* item, int* slot) {
        if (*slot >= 0) return;
        *slot = static_cast<int>(_entries.size());
        _entries.push_back({item, slot, ++_sequence});
    }

    void Remove(int* slot) {
        const int index = *slot;
        if (index < 0) return;
        *slot = -1;
        const int last = static_cast<int>(_entries.size()) - 1;
        if (index != last) {
            _entries[index] = _entries[last];
            *_entries[index].slot = index;
        }
        _entries.pop_back();
    }

    int Size() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }
    T* operator[](int index) const { return _entries[index].item; }
    const Entry& EntryAt(int index) const { return _entries[index]; }

private:
    std::vector<Entry> _entries;
    std::uint64_t _sequence = 0;
};

}  // namespace engine
