/*
 * Sets a gate's number, action, material and label together, and answers a contact with a sound
 * and the changed count. The action's class picks both material and sound.
 */
#include "game/platforms/Multiplier.h"

#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace game {

void Multiplier::SetActionAndNumber(MultAction action, std::int32_t number) {
    SetNumber(number);
    _action = action;
    SetMaterial({MultActionIsPositive(action) ? _positiveMaterial : _negativeMaterial});
    SetText(std::string(MultActionSign(action)) + std::to_string(number));
}

std::int32_t Multiplier::DefaultEvaluation(std::int32_t i) {
    // No cancellers of its own: the event's authored ones apply.
    const auto& sound = MultActionIsPositive(_action) ? _positiveAudio : _negativeAudio;
    if (sound) sound->Invoke();
    if (_action == MultAction::Div && Number() == 0)
        engine::Log::Warning("gate \"" + Owner().Name() +
                             "\" divides by 0; the count is left as it was");
    // The new count decides whether the gate shatters: 5 with Sub 8 gives -3 and the gate stays
    // whole, while 5 with Add 8 gives 13 and it breaks.
    return DestroyEvaluation(ApplyMultAction(_action, i, Number()));
}

}  // namespace game
