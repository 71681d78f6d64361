#include "engine/core/PendingOperation.h"

namespace engine {

void PendingOperation::OnCompleted(std::function<void(PendingOperation&)> callback) {
    if (_done) {
        callback(*this);
        return;
    }
    _completed.push_back(std::move(callback));
}

void PendingOperation::Complete() {
    if (_done) return;
    _done = true;
    auto callbacks = std::move(_completed);
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
