/*
 * Keeps callbacks until the operation completes, then passes each one the operation.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (_done) {
        callback(*this);
        return;
    }
    _completed.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (_done) return;
    // Set first, so a callback registered during the loop runs at once.
    _done = true;
    auto callbacks = std::move(_completed);
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
