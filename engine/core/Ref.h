#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

// A checked reference to an Object (or to an interface that an Object implements). It reads empty
// once its target is destroyed; using an empty Ref throws MissingReferenceError instead of
// touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : Ref(&target) {}
    Ref(T* target) : _ptr(target) {
        if (target == nullptr) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _life = target->Life();
        } else {
            // An interface: the implementing object must be an Object.
            auto* object = dynamic_cast<const Object*>(target);
            if (object == nullptr)
                throw MissingReferenceError("Ref target is not an engine object");
            _life = object->Life();
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : _ptr(other.GetUnchecked()), _life(other.LifeToken()) {}

    explicit operator bool() const { return _ptr != nullptr && _life && _life->alive; }
    // The target, or null when it is absent.
    T* Get() const { return *this ? _ptr : nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    // Two Refs are equal when they name the same live target, or when neither names one: a
    // destroyed target reads as absent, so a Ref to it equals an empty Ref and null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool Is(const T* target) const { return Get() == target && target != nullptr; }

    // For conversions between Ref types; not for dereferencing.
    T* GetUnchecked() const { return _ptr; }
    const std::shared_ptr<ObjectLife>& LifeToken() const { return _life; }

private:
    T* Checked() const {
        if (!*this) throw MissingReferenceError("the referenced object was destroyed or never set");
        return _ptr;
    }

    T* _ptr = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
