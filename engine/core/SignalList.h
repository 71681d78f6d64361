#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// What a Subscription needs to know about the list it was made on.
class SignalListBase {
public:
    virtual ~SignalListBase() = default;
    // Removes the binding with this number; false when it is not bound (any more).
    virtual bool Cancel(std::uint64_t id) = 0;
};

// The bindings of one signal, shared by the signal and its sinks. The list is immutable: binding
// and unbinding build a new one and swap it in with an atomic compare-and-swap, retried until it
// succeeds. An invocation walks the list it loaded when it began, so changes made during it count
// from the next one, and invoking an unchanged list copies nothing.
template <class... Args>
class SignalList final : public SignalListBase {
public:
    using Callback = Delegate<void(Args...)>;
    struct Binding {
        Callback callback;
        std::uint64_t id;
    };
    using Bindings = std::vector<Binding>;

    // The binding's number, for Cancel. EmptyDelegateError for an empty callback, so that the
    // mistake shows where it is made rather than at the next notification.
    std::uint64_t Add(const Callback& callback) {
        if (!callback) throw EmptyDelegateError("an empty delegate cannot be bound");
        const std::uint64_t id = _nextId++;
        Replace([&](Bindings& list) {
            list.push_back({callback, id});
            return true;
        });
        return id;
    }

    // Removes the most recently added equal callback; false when there is none.
    bool Remove(const Callback& callback) {
        return Replace([&](Bindings& list) {
            auto it = std::find_if(list.rbegin(), list.rend(),
                                   [&](const Binding& b) { return b.callback == callback; });
            if (it == list.rend()) return false;
            list.erase(std::next(it).base());
            return true;
        });
    }

    bool Cancel(std::uint64_t id) override {
        return Replace([&](Bindings& list) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Binding& b) { return b.id == id; });
            if (it == list.end()) return false;
            list.erase(it);
            return true;
        });
    }

    bool Contains(const Callback& callback) const {
        const auto list = Snapshot();
        return list && std::any_of(list->begin(), list->end(),
                                   [&](const Binding& b) { return b.callback == callback; });
    }
    int Count() const {
        const auto list = Snapshot();
        return list ? static_cast<int>(list->size()) : 0;
    }

    // Null while nothing was ever bound.
    std::shared_ptr<const Bindings> Snapshot() const { return _list.load(); }

private:
    // `edit` changes a copy and says whether anything changed; returns that answer.
    template <class Edit>
    bool Replace(Edit&& edit) {
        std::shared_ptr<const Bindings> expected = _list.load();
        for (;;) {
            auto next =
                expected ? std::make_shared<Bindings>(*expected) : std::make_shared<Bindings>();
            if (!edit(*next)) return false;
            std::shared_ptr<const Bindings> desired = std::move(next);
            if (_list.compare_exchange_weak(expected, desired)) return true;
        }
    }

    std::atomic<std::shared_ptr<const Bindings>> _list;
    std::atomic<std::uint64_t> _nextId{1};
};

}  // namespace engine
