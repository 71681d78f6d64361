#include "engine/core/PendingOperation.h"

namespace engine {

Subscription PendingOperation::OnCompleted(const Callback& callback) {
    if (!_done) return _completed.Add(callback);
    callback(*this);
    return {};
}

void PendingOperation::Complete() {
    if (_done) return;
    _done = true;
    _completed.Invoke(*this);
    // Completion happens once; nothing is left to hold the callbacks for.
    _completed = {};
}

}  // namespace engine
