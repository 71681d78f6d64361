#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::Singletons {

// A scene component with one live instance per class T (T derives from MonoSingleton<T>): the
// first one created claims the instance, every later one destroys its own scene object at
// creation. A subclass that overrides OnCreate calls ClaimInstance() itself and goes on only
// when it returns true; one that overrides OnDestruction calls ReleaseInstance().
template <class T>
class MonoSingleton : public engine::Component {
public:
    // Authored: the live instance survives scene changes.
    bool persistent = false;

    static bool IsOnScene() { return static_cast<bool>(instance); }

    void OnCreate() override { ClaimInstance(); }
    void OnDestruction() override { ReleaseInstance(); }

protected:
    MonoSingleton() = default;

    bool ClaimInstance() {
        if (instance) {
            engine::Destroy(Owner());
            return false;
        }
        instance = static_cast<T*>(this);
        if (persistent) engine::Runtime::Current().GetScenes().MakePersistent(Owner());
        return true;
    }

    bool ReleaseInstance() {
        // The handle already reads empty while this component is being destroyed, so compare
        // the target itself.
        if (instance.GetUnchecked() != static_cast<T*>(this)) return false;
        instance = nullptr;
        return true;
    }

    inline static engine::Ref<T> instance;
};

}  // namespace tarnwick::Runtime::Singletons
