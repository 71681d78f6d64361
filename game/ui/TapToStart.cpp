/*
 * Invokes the request in a frame step when an input system exists and its pointer is down.
 */
#include "game/ui/TapToStart.h"

#include "engine/input/InputSystem.h"

namespace game {

void TapToStart::OnFrame(float /*stepSeconds*/) {
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (input != nullptr && input->PointerDown() && request) request->Invoke();
}

}  // namespace game
