/*
 * Checks that EnumExt::NameOf gives the bare name of an enumerator and falls back to the number
 * when it has no name or lies outside the looked-up range. The enums cover negative values, gaps,
 * narrow and wide underlying types, an unscoped enum and a nested namespace.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/utilities/EnumExt.h"

using tarnwick::Extensions::EnumExt;

namespace {

enum class Phase { Idle, Run = 5, Back = -3, Last = 255 };
enum class Tiny : std::uint8_t { Low, High = 200 };
enum class Huge : std::uint64_t { One = 1, Top = ~0ull };
enum Plain : int { PlainFirst, PlainSecond2 };
namespace nested::deeper {
// Deep at -128 is still found by name, while Far at 300 has a name but reads as "300".
enum class Kind : std::int16_t { Deep = -128, Far = 300 };
}

TEST(EnumExt, NamedValuesReadAsTheirNamesWithoutScopes) {
    EXPECT_EQ(EnumExt::NameOf(Phase::Idle), "Idle");
    EXPECT_EQ(EnumExt::NameOf(Phase::Run), "Run");
    EXPECT_EQ(EnumExt::NameOf(Phase::Back), "Back");
    EXPECT_EQ(EnumExt::NameOf(Phase::Last), "Last");
    EXPECT_EQ(EnumExt::NameOf(Tiny::High), "High");
    EXPECT_EQ(EnumExt::NameOf(Huge::One), "One");
    EXPECT_EQ(EnumExt::NameOf(PlainSecond2), "PlainSecond2");
    EXPECT_EQ(EnumExt::NameOf(nested::deeper::Kind::Deep), "Deep");
}

TEST(EnumExt, ValuesWithoutNamesOrOutsideTheLookUpRangeReadAsNumbers) {
    EXPECT_EQ(EnumExt::NameOf(static_cast<Phase>(4)), "4");
    EXPECT_EQ(EnumExt::NameOf(static_cast<Phase>(-129)), "-129");
    EXPECT_EQ(EnumExt::NameOf(static_cast<Tiny>(7)), "7");
    // The largest unsigned 64-bit value must not be printed as -1.
    EXPECT_EQ(EnumExt::NameOf(Huge::Top), "18446744073709551615");
    EXPECT_EQ(EnumExt::NameOf(nested::deeper::Kind::Far), "300");
}

}  // namespace
