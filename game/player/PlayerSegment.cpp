#include "game/player/PlayerSegment.h"

namespace game {

void PlayerSegment::ColliderSetActive(bool state) {
    _collider->SetEnabled(state);
}

}  // namespace game
