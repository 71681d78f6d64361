/*
 * Holds the one live input system and, each frame, clears the old edges before the source writes
 * new ones.
 */
#include "engine/input/InputSystem.h"

#include <stdexcept>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
InputSystem* current = nullptr;
}  // namespace

InputSystem::InputSystem(InputSource* source) : _source(source) {
    // A refused second system never reaches the assignment below, so Current still gives the
    // first.
    if (current != nullptr)
        throw std::logic_error("only one engine::InputSystem may exist at a time");
    current = this;
}

InputSystem::~InputSystem() {
    if (Runtime::Exists()) Runtime::Current().RemoveSystem(*this);
    current = nullptr;
}

InputSystem* InputSystem::Current() {
    return current;
}

void InputSystem::SampleInput(const TimeState& time) {
    _state.BeginFrame();
    if (_source != nullptr) _source->Sample(time.frameNumber, _state);
}

}  // namespace engine
