#pragma once
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// Code subscribers of a notification. The list is immutable: binding and unbinding build a new
// one and swap it in with an atomic compare-and-swap, retried until it succeeds; an invocation
// walks the list as it stood when it began, so changes made during it count from the next one.
template <class... Args>
class SubscriberList {
public:
    using Callback = Delegate<void(Args...)>;
    using List = std::vector<Callback>;

    void Add(const Callback& callback) {
        Replace([&](List& list) {
            list.push_back(callback);
            return true;
        });
    }

    // Removes the most recently added equal callback; false when there is none.
    bool Remove(const Callback& callback) {
        return Replace([&](List& list) {
            auto it = std::find(list.rbegin(), list.rend(), callback);
            if (it == list.rend()) return false;
            list.erase(std::next(it).base());
            return true;
        });
    }

    void Clear() { _list.store(nullptr); }

    bool Contains(const Callback& callback) const {
        auto list = _list.load();
        return list && std::find(list->begin(), list->end(), callback) != list->end();
    }
    int Count() const {
        auto list = _list.load();
        return list ? static_cast<int>(list->size()) : 0;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _list.load();
        if (!snapshot) return;
        for (const Callback& callback : *snapshot) callback(args...);
    }

private:
    // `edit` changes a copy and says whether anything changed; returns that answer.
    template <class Edit>
    bool Replace(Edit&& edit) {
        std::shared_ptr<const List> expected = _list.load();
        for (;;) {
            auto next = expected ? std::make_shared<List>(*expected) : std::make_shared<List>();
            if (!edit(*next)) return false;
            std::shared_ptr<const List> desired = std::move(next);
            if (_list.compare_exchange_weak(expected, desired)) return true;
        }
    }

    std::atomic<std::shared_ptr<const List>> _list;
};

}  // namespace engine
