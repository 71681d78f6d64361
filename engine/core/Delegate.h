#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Delegate;

// A callback that can be compared, so that unbinding removes "the same callback" even when the
// caller builds a fresh delegate for the removal: a member function is identified by its object
// and function, a free function by itself, a keyed lambda by its key and type. An anonymous
// lambda equals only its own copies.
//
// A delegate whose target (or key) is an engine Object carries that object's life token: once the
// object is destroyed, a call does nothing (and, where a result is expected, throws
// MissingReferenceError), so a forgotten binding never reaches freed memory. Calling an empty
// delegate throws EmptyDelegateError.
template <class R, class... Args>
class Delegate<R(Args...)> {
    using Thunk = R (*)(void* target, void* storage, Args... args);

public:
    Delegate() = default;

    // std::invalid_argument for a null target.
    template <auto Method, class C>
    static Delegate Of(C* target) {
        if (target == nullptr) throw std::invalid_argument("a member delegate needs a target");
        Delegate d;
        d._target = const_cast<void*>(static_cast<const void*>(target));
        d._thunk = &MemberThunk<Method, C>;
        d._life = LifeOf(target);
        return d;
    }

    template <auto Function>
    static Delegate Of() {
        Delegate d;
        d._thunk = &FunctionThunk<Function>;
        return d;
    }

    // Two lambda delegates are the same when their keys and lambda types are the same. A key that
    // is an engine Object also bounds the delegate's life.
    template <class Key, class F>
    static Delegate Lambda(const Key* key, F&& function) {
        Delegate d = Stored(std::forward<F>(function));
        d._target = const_cast<void*>(static_cast<const void*>(key));
        d._life = LifeOf(key);
        return d;
    }

    // A lambda with no identity of its own: only copies of this delegate equal it, so it is
    // removed through the subscription its binding returned.
    template <class F>
    static Delegate Anonymous(F&& function) {
        Delegate d = Stored(std::forward<F>(function));
        d._target = d._storage.get();
        return d;
    }

    explicit operator bool() const { return _thunk != nullptr; }
    // False once the Object the delegate is bound to was destroyed; true for other targets.
    bool TargetAlive() const { return _life == nullptr || _life->alive; }

    R operator()(Args... args) const {
        if (_thunk == nullptr) throw EmptyDelegateError("an empty delegate was called");
        if (!TargetAlive()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                throw MissingReferenceError("the delegate's target was destroyed");
        }
        return _thunk(_target, _storage.get(), std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._target == b._target && a._thunk == b._thunk;
    }

private:
    template <class T>
    static std::shared_ptr<const ObjectLife> LifeOf(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target->Life();
        } else if constexpr (std::is_polymorphic_v<T>) {
            // An interface that an engine Object implements.
            const auto* object = dynamic_cast<const Object*>(target);
            return object != nullptr ? object->Life() : nullptr;
        } else {
            return nullptr;
        }
    }

    template <class F>
    static Delegate Stored(F&& function) {
        using Function = std::decay_t<F>;
        Delegate d;
        d._storage = std::make_shared<Function>(std::forward<F>(function));
        d._thunk = &LambdaThunk<Function>;
        return d;
    }

    template <auto Method, class C>
    static R MemberThunk(void* target, void*, Args... args) {
        return (static_cast<C*>(target)->*Method)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static R FunctionThunk(void*, void*, Args... args) {
        return Function(std::forward<Args>(args)...);
    }
    template <class Function>
    static R LambdaThunk(void*, void* storage, Args... args) {
        return (*static_cast<Function*>(storage))(std::forward<Args>(args)...);
    }

    void* _target = nullptr;
    Thunk _thunk = nullptr;
    std::shared_ptr<void> _storage;
    std::shared_ptr<const ObjectLife> _life;
};

}  // namespace engine
