/*
 * Stores the owning player first, so that a module's setup can use it.
 */
#include "game/player/PlayerModuleBase.h"

#include "game/player/Player.h"

namespace game {

IPlayerModule& PlayerModuleBase::Init(IPlayer& owner) {
    _owner = owner.GetPlayer();
    Init();
    return *this;
}

}  // namespace game
