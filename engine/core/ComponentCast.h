#pragma once
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// dynamic_cast<T*>(component), with each answer kept by the component's dynamic type. Component
// queries ask the same few questions of the same few types every frame, and a dynamic_cast that
// fails walks the type's whole list of bases comparing type names as strings. For one most-derived
// type the answer never changes, nor where its T part sits, so the first cast for a type is the
// only one. Each thread keeps its own answers.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        struct Answer {
            const std::type_info* type;
            // From the component to its T part; kNotA when it has none.
            std::ptrdiff_t offset;
        };
        constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
        thread_local std::vector<Answer> answers;

        const std::type_info* type = &typeid(*component);
        for (const Answer& answer : answers) {
            if (answer.type != type) continue;
            if (answer.offset == kNotA) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer.offset);
        }
        T* cast = dynamic_cast<T*>(component);
        const std::ptrdiff_t offset =
            cast == nullptr ? kNotA
                            : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
        answers.push_back({type, offset});
        return cast;
    }
}

}  // namespace engine
