#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/SignalList.h"

namespace engine {

// Names one binding made through a sink, so that exactly that binding can be undone. It does not
// own the binding: dropping a Subscription leaves the subscriber bound (a SubscriptionScope
// undoes its subscriptions when it ends). Cancelling after the signal is gone does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SignalListBase> list, std::uint64_t id)
        : _list(std::move(list)), _id(id) {}

    // True when the binding was still there and is now removed. The token is empty afterwards.
    bool Cancel() {
        std::shared_ptr<SignalListBase> list = _list.lock();
        _list.reset();
        return list != nullptr && list->Cancel(std::exchange(_id, 0));
    }

    // False for a default-made or cancelled token.
    explicit operator bool() const { return _id != 0; }

private:
    std::weak_ptr<SignalListBase> _list;
    std::uint64_t _id = 0;
};

}  // namespace engine
