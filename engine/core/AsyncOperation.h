#pragma once
#include <functional>
#include <vector>

namespace engine {

// An operation that completes in a later frame (scene unloads).
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    // Runs at completion; at once when the operation is already done.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    void Complete();

private:
    bool _done = false;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

}  // namespace engine
