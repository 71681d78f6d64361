#include "game/platforms/Platform.h"

#include <string>

#include "game/platforms/CountArithmetic.h"

namespace game {

void Platform::SetNumber(std::int32_t number) {
    PlatformBase::SetNumber(number);
    SetText(std::to_string(number));
}

std::int32_t Platform::DefaultEvaluation(std::int32_t i) {
    // No cancellers of its own: the event's authored ones apply.
    if (_onEvaluation) _onEvaluation->Invoke();
    return DestroyEvaluation(CountArithmetic::Subtract(i, Number()));
}

}  // namespace game
