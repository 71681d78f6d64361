#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A named factory for a hierarchy whose root carries a component T. Templates are never live
// objects: every instantiation builds a fresh hierarchy.
template <class T>
class Template {
public:
    using Builder = std::function<T&(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_builder); }
    // Builds into an existing root (callers open the build scope).
    T& BuildInto(SceneObject& root) const { return _builder(root); }

private:
    std::string _name;
    Builder _builder;
};

// A new hierarchy from the template, named after it, as the last child of `parent` (or a root of
// the active scene) at the local placement the template gave it. An empty template throws
// std::invalid_argument and builds nothing.
template <class T>
T& BuildFrom(const Template<T>& from, Transform* parent = nullptr) {
    if (!from) throw std::invalid_argument("an empty template cannot be instantiated");
    BuildScope scope;
    SceneObject& root = SceneObject::Create(from.Name(), parent);
    return from.BuildInto(root);
}

}  // namespace engine
