#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/IPlayer.h"
#include "game/player/IPlayerModule.h"

namespace game {

class Player;

// A module of the player. Subclasses set themselves up in the parameterless Init, when the player
// is known, and in LateInit, when every module has been through Init.
class PlayerModuleBase : public engine::Component, public IPlayerModule {
public:
    // Remembers the player, then runs the module's own Init.
    IPlayerModule& Init(IPlayer& owner) final;
    void LateInit() override {}

protected:
    PlayerModuleBase() = default;
    virtual void Init() {}

    engine::Ref<Player> _owner;
};

}  // namespace game
