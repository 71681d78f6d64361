#pragma once
#include "game/player/PlayerModuleBase.h"

namespace game {

class FinishPlatform;

// The module that takes the body over at the finish and flies it into the truck.
class PlayerFinisher final : public PlayerModuleBase {
public:
    void DoFinishJump(FinishPlatform& finishPlatform);
};

}  // namespace game
