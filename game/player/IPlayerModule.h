#pragma once

namespace game {

class IPlayer;

// A part of the player that the player finds on itself at its start and initializes in two
// rounds: every module's Init before any module's LateInit.
class IPlayerModule {
public:
    virtual ~IPlayerModule() = default;
    virtual IPlayerModule& Init(IPlayer& owner) = 0;
    virtual void LateInit() = 0;
};

}  // namespace game
