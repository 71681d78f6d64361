/*
 * Covers the key of a state in its two forms: State<Phase> is tied to one enumeration, while
 * State<> takes its key from whichever enumeration it is given.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/statemachine/EnumValue.h"
#include "framework/statemachine/State.h"

using tarnwick::Runtime::StateMachines::EnumValue;
using tarnwick::Runtime::StateMachines::State;

namespace {

enum class Phase { Idle, Falling, Won };
enum class Other { Idle };

TEST(State, TypedKeysReadAsThemselvesAndAsGeneralValues) {
    // The default constructor gives the key with the number 0.
    EXPECT_EQ(State<Phase>().explicitType(), Phase::Idle);
    State<Phase> won(Phase::Won);
    EXPECT_EQ(won.explicitType(), Phase::Won);
    EXPECT_EQ(won.implicitType(), EnumValue(Phase::Won));
}

TEST(State, UntypedStatesTakeAnyEnumerationButNeedAKey) {
    State<> idle(Phase::Idle);
    State<> otherIdle(Other::Idle);
    EXPECT_EQ(idle.implicitType(), EnumValue(Phase::Idle));
    // Both numbers are 0; the enumerations keep the keys apart.
    EXPECT_NE(idle.implicitType(), otherIdle.implicitType());
    EXPECT_EQ(idle.explicitType(), EnumValue(Phase::Idle));
    // An untyped state has no default key to fall back on, so both forms throw.
    EXPECT_THROW(State<>{EnumValue{}}, std::invalid_argument);
    EXPECT_THROW(State<>(EnumValue(), {}, {}, {}, {}, {}), std::invalid_argument);
}

}  // namespace
