#include "game/ui/TapToStart.h"

#include "engine/input/InputSystem.h"

namespace game {

void TapToStart::OnFrame(float /*deltaTime*/) {
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (input != nullptr && input->PointerDown() && request) request->Invoke();
}

}  // namespace game
