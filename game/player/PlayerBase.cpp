/*
 * Finds a player's modules, runs them through both initialization rounds and builds the error for
 * a failed GetModule.
 */
#include "game/player/PlayerBase.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "framework/utilities/TypeExt.h"
#include "game/player/Player.h"

namespace game {

void PlayerBase::OnStart() {
    std::vector<IPlayerModule*> found;
    Owner().FindComponentsInSubtree(found, false);
    // Complete before the first Init, so a module can look up another one there, though one later
    // in the order is not initialized yet.
    _modules.assign(found.begin(), found.end());
    for (const engine::Ref<IPlayerModule>& module : _modules)
        if (module) module->Init(*this);
    for (const engine::Ref<IPlayerModule>& module : _modules)
        if (module) module->LateInit();
}

void PlayerBase::ThrowModuleNotFound(const std::type_info& type) {
    using tarnwick::Extensions::TypeExt;
    throw engine::MissingReferenceError("Module of type " + TypeExt::ReadableNameOf(type) +
                                        " not found on " + TypeExt::ReadableNameOf(typeid(Player)));
}

}  // namespace game
