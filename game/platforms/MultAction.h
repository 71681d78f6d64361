#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// What a gate does to the count.
enum class MultAction : std::int32_t { Div = 0, Sub = 1, Add = 2, Mult = 3 };

// The sign a gate shows before its number; "#" for a value outside the four.
std::string_view MultActionSign(MultAction action);
// The enumerator's name ("Div", ...), or the value's decimal digits for a value outside the four.
std::string MultActionName(MultAction action);
// Add and Mult grow the count and take the positive material and sound; a value outside the four
// does so when it is above 1, since the growing actions are the upper values.
bool MultActionIsPositive(MultAction action);
// The count after the gate; a value outside the four leaves it unchanged.
std::int32_t ApplyMultAction(MultAction action, std::int32_t count, std::int32_t number);

}  // namespace game
