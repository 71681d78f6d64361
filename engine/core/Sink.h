#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/SignalList.h"
#include "engine/core/Subscription.h"

namespace engine {

// A function object that is not a delegate yet, callable with Args.
template <class F, class... Args>
concept PlainCallback =
    !std::is_same_v<std::decay_t<F>, Delegate<void(Args...)>> && std::is_invocable_v<F&, Args...>;

// The subscriber's side of a signal: bind, unbind, ask. It shares the signal's list, so a sink
// kept after its signal is gone stays safe to use (nothing raises that list any more).
template <class... Args>
class Sink {
public:
    using Callback = Delegate<void(Args...)>;

    explicit Sink(std::shared_ptr<SignalList<Args...>> list) : _list(std::move(list)) {}

    // Binds after every earlier binding. EmptyDelegateError for an empty callback.
    Subscription Add(const Callback& callback) const {
        const std::uint64_t id = _list->Add(callback);
        return Subscription(std::weak_ptr<SignalListBase>(_list), id);
    }
    // A plain lambda: it has no identity, so only the returned subscription removes it.
    template <PlainCallback<Args...> F>
    Subscription Add(F&& function) const {
        return Add(Callback::Anonymous(std::forward<F>(function)));
    }

    // Removes the most recently bound equal callback; false when none is bound.
    bool Remove(const Callback& callback) const { return _list->Remove(callback); }
    bool Contains(const Callback& callback) const { return _list->Contains(callback); }
    int Count() const { return _list->Count(); }

private:
    std::shared_ptr<SignalList<Args...>> _list;
};

}  // namespace engine
