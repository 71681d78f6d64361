#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tarnwick::Runtime {

// A data asset through which code outside a scene reaches a component inside one.
class ComponentReference : public engine::Asset {
public:
    // Authored; may be empty.
    engine::Ref<engine::Component> _reference;

    const engine::Ref<engine::Component>& Reference() const { return _reference; }
    void SetReference(engine::Component* component) { _reference = component; }

    // The component when it is a T (or derived from it, or implements it), else null.
    template <class T>
    T* GetReference() const {
        return dynamic_cast<T*>(_reference.Get());
    }
    template <class T>
    bool TryGetReference(T*& obj) const {
        obj = GetReference<T>();
        return obj != nullptr;
    }
};

}  // namespace tarnwick::Runtime
