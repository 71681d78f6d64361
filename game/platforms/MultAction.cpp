/*
 * Maps a gate's action to its sign, its name, its positive or negative class and its effect on the
 * count. The switches have no default case: a value outside the enumerators, which a cast can
 * produce, drops to the return after the switch.
 */
#include "game/platforms/MultAction.h"

#include "game/platforms/CountArithmetic.h"

namespace game {

std::string_view MultActionSign(MultAction action) {
    switch (action) {
        case MultAction::Div:
            return "/";
        case MultAction::Sub:
            return "-";
        case MultAction::Add:
            return "+";
        case MultAction::Mult:
            return "*";
    }
    return "#";
}

std::string MultActionName(MultAction action) {
    switch (action) {
        case MultAction::Div:
            return "Div";
        case MultAction::Sub:
            return "Sub";
        case MultAction::Add:
            return "Add";
        case MultAction::Mult:
            return "Mult";
    }
    return std::to_string(static_cast<std::int32_t>(action));
}

bool MultActionIsPositive(MultAction action) {
    // Depends on the enumerators' order: Div and Sub are 0 and 1, Add and Mult are 2 and 3. The
    // gate's number plays no part, so Mult by 0 is positive too.
    return static_cast<std::int32_t>(action) > 1;
}

// The count is the left operand, which matters for Div and Sub: count 10 and number 3 give 3 and
// 7.
std::int32_t ApplyMultAction(MultAction action, std::int32_t count, std::int32_t number) {
    switch (action) {
        case MultAction::Div:
            return CountArithmetic::Divide(count, number);
        case MultAction::Sub:
            return CountArithmetic::Subtract(count, number);
        case MultAction::Add:
            return CountArithmetic::Add(count, number);
        case MultAction::Mult:
            return CountArithmetic::Multiply(count, number);
    }
    return count;
}

}  // namespace game
