#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

// A callback that can be compared, so that unbinding removes "the same callback" even when the
// caller builds a fresh delegate for the removal: a member function is identified by its object
// and function, a free function by itself, a lambda by the explicit key it was given.
template <class R, class... Args>
class Delegate<R(Args...)> {
    using Thunk = R (*)(void* target, void* storage, Args... args);

public:
    Delegate() = default;

    template <auto Method, class C>
    static Delegate Of(C* target) {
        Delegate d;
        d._target = const_cast<void*>(static_cast<const void*>(target));
        d._thunk = &MemberThunk<Method, C>;
        return d;
    }

    template <auto Function>
    static Delegate Of() {
        Delegate d;
        d._thunk = &FunctionThunk<Function>;
        return d;
    }

    // Two lambda delegates are the same when their keys and lambda types are the same.
    template <class F>
    static Delegate Lambda(const void* key, F&& function) {
        using Stored = std::decay_t<F>;
        Delegate d;
        d._target = const_cast<void*>(key);
        d._storage = std::make_shared<Stored>(std::forward<F>(function));
        d._thunk = &LambdaThunk<Stored>;
        return d;
    }

    explicit operator bool() const { return _thunk != nullptr; }
    R operator()(Args... args) const {
        return _thunk(_target, _storage.get(), std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._target == b._target && a._thunk == b._thunk;
    }

private:
    template <auto Method, class C>
    static R MemberThunk(void* target, void*, Args... args) {
        return (static_cast<C*>(target)->*Method)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static R FunctionThunk(void*, void*, Args... args) {
        return Function(std::forward<Args>(args)...);
    }
    template <class Stored>
    static R LambdaThunk(void*, void* storage, Args... args) {
        return (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
    }

    void* _target = nullptr;
    Thunk _thunk = nullptr;
    std::shared_ptr<void> _storage;
};

}  // namespace engine
