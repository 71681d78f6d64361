/*
 * Packs the keys into the first _count slots of a fixed array and finds them by linear scan.
 */
#include "engine/input/KeySet.h"

#include <algorithm>

namespace engine {

bool KeySet::Contains(KeyCode key) const {
    return std::find(_keys.begin(), _keys.begin() + _count, key) != _keys.begin() + _count;
}

bool KeySet::Add(KeyCode key) {
    if (Contains(key)) return true;
    if (_count == kCapacity) return false;
    _keys[_count++] = key;
    return true;
}

// The last key fills the gap: removing A from A, B, C leaves C, B.
void KeySet::Remove(KeyCode key) {
    auto end = _keys.begin() + _count;
    auto it = std::find(_keys.begin(), end, key);
    if (it == end) return;
    *it = _keys[--_count];
}

}  // namespace engine
