#pragma once

namespace game {

class Player;

// Whatever a player module is handed at initialization: the way back to the player.
class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual Player& GetPlayer() = 0;
};

}  // namespace game
