/*
 * Copies the current input system's pointer position and button states into `out`, or returns
 * false and leaves `out` untouched when there is no system.
 */
#include "engine/ui/InputPointerSource.h"

#include "engine/input/InputSystem.h"

namespace engine {

bool InputPointerSource::Read(PointerState& out) const {
    const InputSystem* input = InputSystem::Current();
    if (input == nullptr) return false;
    out.position = input->PointerPosition();
    out.down = input->PointerDown();
    out.held = input->PointerHeld();
    out.up = input->PointerUp();
    return true;
}

}  // namespace engine
