#pragma once

namespace engine {

// While a scope is open, components added to new objects wait: their creation and activation
// callbacks run when the outermost scope closes, after the builder has set their fields, in the
// order the components were added.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
