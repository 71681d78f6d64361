#pragma once
#include <functional>
#include <vector>

namespace engine {

// An operation that completes in a later frame (scene unloads).
class PendingOperation {
public:
    bool IsDone() const { return _done; }
    // Runs at completion; at once when the operation is already done.
    void OnCompleted(std::function<void(PendingOperation&)> callback);
    void Complete();

private:
    bool _done = false;
    std::vector<std::function<void(PendingOperation&)>> _completed;
};

}  // namespace engine
