#pragma once
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/IPlayer.h"
#include "game/player/IPlayerModule.h"

namespace game {

// The module host: at its start it collects the modules on its scene object and on the active
// objects below it, then initializes them.
class PlayerBase : public engine::Component, public IPlayer {
public:
    // Discovery in hierarchy order (own object first, then descendants depth first, components
    // in order on each), skipping inactive objects; then Init on every module, then LateInit on
    // every module.
    void OnStart() override;

    // In discovery order.
    template <class F>
    void EnumerateModules(F&& callback) const {
        for (const engine::Ref<IPlayerModule>& module : _modules)
            if (IPlayerModule* live = module.Get()) callback(*live);
    }
    // The first module that is a T. Throws MissingReferenceError
    // "Module of type {T} not found on game::Player" when there is none.
    template <class T>
    T& GetModule() const {
        for (const engine::Ref<IPlayerModule>& module : _modules)
            if (auto* found = dynamic_cast<T*>(module.Get())) return *found;
        ThrowModuleNotFound(typeid(T));
    }
    template <class T>
    void CacheModule(T*& module) const {
        module = &GetModule<T>();
    }
    int ModuleCount() const { return static_cast<int>(_modules.size()); }

protected:
    PlayerBase() = default;

private:
    [[noreturn]] static void ThrowModuleNotFound(const std::type_info& type);

    std::vector<engine::Ref<IPlayerModule>> _modules;
};

}  // namespace game
