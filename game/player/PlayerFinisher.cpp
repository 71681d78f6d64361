#include "game/player/PlayerFinisher.h"

namespace game {

void PlayerFinisher::DoFinishJump(FinishPlatform& /*finishPlatform*/) {
    // The flight into the truck comes with the finish jump; until then the body stays where the
    // player left it.
}

}  // namespace game
