/*
 * Each listed component stores its own index for this kind of step, so joining and leaving need no
 * search; a negative slot means it is not listed.
 */
#include "engine/core/StepList.h"

namespace engine {

void StepList::Join(Component& component) {
    int& slot = component._slots[_kind];
    if (slot >= 0) return;
    slot = static_cast<int>(_items.size());
    _items.push_back(&component);
}

void StepList::Leave(Component& component) {
    int& slot = component._slots[_kind];
    if (slot < 0) return;
    // Nothing shifts here, so a walk in progress keeps its indices.
    _items[slot] = nullptr;
    slot = -1;
    ++_holes;
}

void StepList::Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Component* c = _items[i];
        if (c == nullptr) continue;
        c->_slots[_kind] = static_cast<int>(out);
        _items[out++] = c;
    }
    _items.resize(out);
    _holes = 0;
}

}  // namespace engine
