#pragma once
#include <array>

#include "engine/input/KeyCode.h"

namespace engine {

// The keys in one state (held, went down, went up). Fixed capacity, so sampling input never
// allocates; nobody holds more keys than that at once, and a key beyond it is ignored.
class KeySet {
public:
    static constexpr int kCapacity = 32;

    bool Contains(KeyCode key) const;
    // False when the set is full (the key is then not held).
    bool Add(KeyCode key);
    void Remove(KeyCode key);
    void Clear() { _count = 0; }
    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }

private:
    std::array<KeyCode, kCapacity> _keys{};
    int _count = 0;
};

}  // namespace engine
