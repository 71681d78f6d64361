#pragma once
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// Subscriptions that end together: CancelAll, or the end of the scope, undoes every one of them,
// whatever the subscriber's fields say by then. The list keeps its capacity, so a component that
// binds on every activation stops allocating here after the first.
class SubscriptionScope {
public:
    SubscriptionScope() = default;
    ~SubscriptionScope() { CancelAll(); }
    SubscriptionScope(const SubscriptionScope&) = delete;
    SubscriptionScope& operator=(const SubscriptionScope&) = delete;

    void Add(Subscription subscription) {
        if (subscription) _subscriptions.push_back(std::move(subscription));
    }

    void CancelAll() {
        for (Subscription& subscription : _subscriptions) subscription.Cancel();
        _subscriptions.clear();
    }

    bool Empty() const { return _subscriptions.empty(); }
    int Count() const { return static_cast<int>(_subscriptions.size()); }

private:
    std::vector<Subscription> _subscriptions;
};

}  // namespace engine
