#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tarnwick::Extensions {

// Fills empty references from the hierarchy; references that name a live component stay.
class ComponentExt {
public:
    // The first T on `from` itself.
    template <class T>
    static void Cache(engine::Ref<T>& component, const engine::SceneObject& from) {
        if (!component) component = from.FindComponent<T>();
    }
    // The first T on `from` or its active descendants.
    template <class T>
    static void CacheInChildrens(engine::Ref<T>& component, const engine::SceneObject& from) {
        if (!component) component = from.FindComponentInSubtree<T>(false);
    }
    // When the list is empty: every T on `from` and all its descendants, inactive ones included.
    // True when the list has entries afterwards.
    template <class T>
    static bool CacheInChildrens(std::vector<engine::Ref<T>>& components,
                                 const engine::SceneObject& from) {
        if (!components.empty()) return true;
        std::vector<T*> found;
        from.FindComponentsInSubtree(found, true);
        components.assign(found.begin(), found.end());
        return !components.empty();
    }
};

}  // namespace tarnwick::Extensions
