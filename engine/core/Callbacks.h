#pragma once
#include <functional>
#include <vector>

namespace engine {

// An authored callback list: plain functions that content wires up, run in order. An invocation
// runs a copy of the list as it stood when it began, so a callback may add to the list without
// pulling its own storage away; the added ones first run at the next invocation.
template <class... Args>
class Callbacks {
public:
    using Function = std::function<void(Args...)>;

    void Add(Function function) { _functions.push_back(std::move(function)); }
    void Clear() { _functions.clear(); }
    bool Empty() const { return _functions.empty(); }
    int Count() const { return static_cast<int>(_functions.size()); }

    void Invoke(Args... args) const {
        const std::vector<Function> snapshot = _functions;
        for (const Function& function : snapshot) function(args...);
    }

private:
    std::vector<Function> _functions;
};

}  // namespace engine
