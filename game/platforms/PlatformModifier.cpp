/*
 * Stores the element before calling the modifier's own Init(), whose overrides read `_owner`.
 */
#include "game/platforms/PlatformModifier.h"

#include "game/platforms/PlatformBase.h"

namespace game {

void PlatformModifier::Init(PlatformBase& owner) {
    _owner = owner;
    Init();
}

}  // namespace game
