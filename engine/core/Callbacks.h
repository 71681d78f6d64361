#pragma once
#include <functional>
#include <vector>

namespace engine {

// An authored callback list: plain functions that content wires up, run in order. Callbacks
// added while the list runs are first run at the next invocation.
template <class... Args>
class Callbacks {
public:
    using Function = std::function<void(Args...)>;

    void Add(Function function) { _functions.push_back(std::move(function)); }
    void Clear() { _functions.clear(); }
    bool Empty() const { return _functions.empty(); }
    int Count() const { return static_cast<int>(_functions.size()); }

    void Invoke(Args... args) const {
        const std::size_t count = _functions.size();
        for (std::size_t i = 0; i < count && i < _functions.size(); ++i) _functions[i](args...);
    }

private:
    std::vector<Function> _functions;
};

}  // namespace engine
