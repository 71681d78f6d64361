#pragma once
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Signal.h"
#include "engine/core/Sink.h"
#include "engine/core/Subscription.h"

namespace engine {

class Scenes;

// An operation that completes in a later frame (scene unloads).
class PendingOperation {
public:
    using Callback = Delegate<void(PendingOperation&)>;

    bool IsDone() const { return _done; }

    // Runs at completion; at once, with an empty subscription, when the operation is already done.
    Subscription OnCompleted(const Callback& callback);
    template <PlainCallback<PendingOperation&> F>
    Subscription OnCompleted(F&& function) {
        return OnCompleted(Callback::Anonymous(std::forward<F>(function)));
    }

private:
    friend class Scenes;
    void Complete();

    bool _done = false;
    Signal<PendingOperation, PendingOperation&> _completed;
};

}  // namespace engine
