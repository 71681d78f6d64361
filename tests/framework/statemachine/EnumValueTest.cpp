/*
 * Pins down the key that state machines use to tell states apart: a number held together with the
 * enumeration it came from. The tests go from equality and hashing to the printed name and to
 * reading the value back, where asking for the wrong enumeration throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/core/Errors.h"
#include "framework/statemachine/EnumValue.h"

using tarnwick::Runtime::StateMachines::EnumValue;

namespace {

enum class Phase { Idle, Falling, Won = 7 };
enum class Tint : std::uint8_t { Idle, Red = 200 };
// This number does not fit in 32 bits, so it comes back unchanged only if the key holds 64.
enum class Wide : std::int64_t { Low = -5000000000LL };

TEST(EnumValue, EqualOnlyForTheSameEnumerationAndNumber) {
    EXPECT_EQ(EnumValue(Phase::Idle), EnumValue(Phase::Idle));
    EXPECT_NE(EnumValue(Phase::Idle), EnumValue(Phase::Falling));
    // Same number, different enumerations: two keys.
    EXPECT_NE(EnumValue(Phase::Idle), EnumValue(Tint::Idle));
    EXPECT_NE(EnumValue(Phase::Idle), EnumValue());
    EXPECT_EQ(EnumValue(), EnumValue());
}

TEST(EnumValue, KeysOfDifferentEnumerationsStaySeparateInAHashSet) {
    std::unordered_set<EnumValue> keys{Phase::Idle, Tint::Idle, Phase::Idle, Phase::Won};
    // Phase::Idle is given twice and counts once; Tint::Idle shares its number 0 but stays apart,
    // and Phase::Won is the third.
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_TRUE(keys.contains(Tint::Idle));
    EXPECT_FALSE(keys.contains(Tint::Red));
}

TEST(EnumValue, NamesAreTheValuesNamesOrTheirNumbers) {
    EXPECT_EQ(EnumValue(Phase::Falling).Name(), "Falling");
    EXPECT_EQ(EnumValue(Tint::Red).Name(), "Red");
    // No enumerator of Phase has the number 3, so the digits take the place of a name.
    EXPECT_EQ(EnumValue(static_cast<Phase>(3)).Name(), "3");
    // Outside the range whose names are looked up.
    EXPECT_EQ(EnumValue(Wide::Low).Name(), "-5000000000");
    EXPECT_EQ(EnumValue().Name(), "");
}

TEST(EnumValue, ReadsBackAsItsOwnEnumerationOnly) {
    const EnumValue won(Phase::Won);
    EXPECT_TRUE(won.Is<Phase>());
    EXPECT_FALSE(won.Is<Tint>());
    EXPECT_EQ(won.As<Phase>(), Phase::Won);
    EXPECT_EQ(won.Number(), 7);
    EXPECT_THROW(won.As<Tint>(), engine::InvalidCastError);
    // An empty key belongs to no enumeration, so reading it throws just as a wrong type does.
    EXPECT_THROW(EnumValue().As<Phase>(), engine::InvalidCastError);
    EXPECT_TRUE(EnumValue().IsNone());
    EXPECT_FALSE(won.IsNone());
    EXPECT_EQ(EnumValue(Wide::Low).As<Wide>(), Wide::Low);
}

}  // namespace
