#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The components that take one kind of step, in the order they joined. Leaving leaves a hole that
// the next Compact closes; joining appends. A walk covers the entries that were there when it
// began, so components that join during a step take part from the next one.
class StepList {
public:
    explicit StepList(StepKind kind) : _kind(static_cast<int>(kind)) { _items.reserve(256); }

    void Join(Component& component);
    void Leave(Component& component);
    void Compact();
    std::size_t Size() const { return _items.size(); }

    template <class F>
    void Walk(F&& call) {
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = _items[i]) call(*c);
        if (_holes > 0) Compact();
    }

private:
    int _kind;
    std::vector<Component*> _items;
    int _holes = 0;
};

}  // namespace engine
