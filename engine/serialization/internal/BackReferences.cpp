#include "engine/serialization/internal/BackReferences.h"

#include <unordered_map>
#include <vector>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"

namespace engine::nrbf {

// The pointer outlives the local hold taken here, so it stays valid only while the graph itself
// keeps the object alive.
std::vector<Value>* SlotsOf(const Value& value) {
    if (value.Kind() == ValueKind::Array) {
        const auto array = value.AsArray();
        return array ? &array->items : nullptr;
    }
    if (value.Kind() == ValueKind::Class) {
        const auto instance = value.AsClass();
        return instance ? &instance->values : nullptr;
    }
    return nullptr;
}

int MarkBackReferences(Value& root) {
    enum State { OnPath, Done };
    std::unordered_map<const void*, State> state;
    struct Step {
        std::vector<Value>* slots;
        const void* identity;
        std::size_t next;
    };
    std::vector<Step> path;
    int changed = 0;
    auto enter = [&](const Value& value) {
        std::vector<Value>* slots = SlotsOf(value);
        if (!slots) return;
        state[value.Identity()] = OnPath;
        path.push_back({slots, value.Identity(), 0});
    };
    enter(root);
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next == step.slots->size()) {
            // A later slot reaching a finished object merely shares it and stays strong. With A
            // holding B twice and B holding A, only B's slot changes, and the result is 1.
            state[step.identity] = Done;
            path.pop_back();
            continue;
        }
        // Advanced before descending, so the walk resumes at the following slot.
        Value& slot = (*step.slots)[step.next++];
        const void* identity = slot.Identity();
        if (!identity || slot.IsBackReference()) continue;
        const auto found = state.find(identity);
        if (found == state.end()) {
            enter(slot);  // may grow `path`: `step` is not used after this
        } else if (found->second == OnPath) {
            slot.MakeBackReference();
            ++changed;
        }
    }
    return changed;
}

}  // namespace engine::nrbf
