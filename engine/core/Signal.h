#pragma once
#include <memory>
#include <utility>

#include "engine/core/SignalList.h"
#include "engine/core/Sink.h"
#include "engine/core/Subscription.h"

namespace engine {

// A notification that only its owner raises: Invoke is private to Owner, while anyone may bind
// through the signal or a sink of it. Subscribers run synchronously, in binding order, over the
// list as it stood when the invocation began: one bound meanwhile is first called at the next
// invocation, one removed meanwhile is still called in this one. A subscriber whose engine
// Object was destroyed is skipped. The list is made on the first binding, so an unused signal
// costs a null pointer.
template <class Owner, class... Args>
class Signal {
public:
    using Callback = Delegate<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Subscriptions follow the list to the new place.
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    Sink<Args...> Subscribers() {
        if (!_list) _list = std::make_shared<SignalList<Args...>>();
        return Sink<Args...>(_list);
    }

    Subscription Add(const Callback& callback) { return Subscribers().Add(callback); }
    template <PlainCallback<Args...> F>
    Subscription Add(F&& function) {
        return Subscribers().Add(std::forward<F>(function));
    }
    bool Remove(const Callback& callback) { return _list != nullptr && _list->Remove(callback); }
    bool Contains(const Callback& callback) const {
        return _list != nullptr && _list->Contains(callback);
    }
    int Count() const { return _list != nullptr ? _list->Count() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    friend Owner;

    void Invoke(Args... args) const {
        if (_list == nullptr) return;
        const std::shared_ptr<const typename SignalList<Args...>::Bindings> snapshot =
            _list->Snapshot();
        if (snapshot == nullptr) return;
        for (const auto& binding : *snapshot) binding.callback(args...);
    }

    std::shared_ptr<SignalList<Args...>> _list;
};

}  // namespace engine
