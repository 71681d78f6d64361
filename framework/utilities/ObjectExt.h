#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/Boxed.h"
#include "framework/utilities/TypeRegistry.h"

namespace tarnwick::Extensions {

class ObjectExt {
public:
    // False for none; otherwise whether the object's class is marked serializable: statically
    // (engine::MarkedSerializable) or, for a polymorphic object, by its registered class.
    template <class T>
    static bool IsSerializable(const T* obj) {
        if (obj == nullptr) return false;
        if constexpr (engine::MarkedSerializable<T>) return true;
        if constexpr (std::is_polymorphic_v<T>) {
            const RegisteredType* type = TypeRegistry::Shared().Find(typeid(*obj));
            return type != nullptr && type->serializable;
        }
        return false;
    }
};

}  // namespace tarnwick::Extensions
