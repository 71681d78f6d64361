/*
 * Feeds modifiers to a Stat and checks which number comes out, when it is computed and who is
 * told. The parameterised test builds a Stat from a base value, adds modifiers in the listed order
 * and compares the result, so the arithmetic rules live in its table. The other tests cover
 * rounding, caching, notification, removal by source and the order comparison. Two helpers watch
 * the Stat: one subscribes to its change event, the other overrides the calculation to count its
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/utilities/Stat.h"

using tarnwick::Runtime::Characters::Stat;
using tarnwick::Runtime::Characters::StatModifier;
using Type = StatModifier::Type;

namespace {

// Records every value subscribers are told.
struct Heard {
    std::vector<float> values;
    void Record(float v) { values.push_back(v); }
    // Binds the delegate to this object's address, so a Heard must stay where it is for as long as
    // the stat can still report to it.
    void Follow(Stat& stat) {
        stat.onValueChanged.Add(engine::Delegate<void(float)>::Of<&Heard::Record>(this));
    }
};

// Counts how often the final value is computed.
class CountingStat final : public Stat {
public:
    using Stat::Stat;
    int computed = 0;

protected:
    // Counts, then hands over to the real calculation, so the values read in a test stay those of
    // a plain Stat.
    float CalculateFinalValue() override {
        ++computed;
        return Stat::CalculateFinalValue();
    }
};

struct OrderCase {
    const char* name;
    float base;
    std::vector<StatModifier> modifiers;  // in the order they are added
    float expected;
};

class StatOrder : public testing::TestWithParam<OrderCase> {};

// DefaultOrders traced: 10 + 5 = 15, the two PercentAdds sum to 0.3 and give 15 × 1.3 = 19.5, and
// PercentMult gives 19.5 × 1.5 = 29.25. AddedBackwards must reach the same number, because the
// order value decides and not the sequence of adding.
TEST_P(StatOrder, ModifiersApplyByOrderWithPercentAddRunsSummed) {
    const OrderCase& c = GetParam();
    Stat stat(c.base);
    for (const StatModifier& mod : c.modifiers) stat.AddModifier(mod);
    EXPECT_FLOAT_EQ(stat.Value(), c.expected);
}

// Serves only as an address to pass as a modifier's source; its value plays no part.
const int kSource = 0;

// The optional third argument is either an explicit order or a source. The unknown type at 210
// adds nothing but parts its neighbours: 10 × 1.5 × 1.5 = 22.5, where one summed run would give
// 20. The late flat gives 10 × 1.5 + 5 = 20, the early multiplier 10 × 2 + 5 = 25, and the order
// of -7 gives (10 - 4) × 2 = 12.
INSTANTIATE_TEST_SUITE_P(
    Stat, StatOrder,
    testing::Values(
        OrderCase{"DefaultOrders",
                  10.0f,
                  {StatModifier(5, Type::Flat), StatModifier(0.1f, Type::PercentAdd),
                   StatModifier(0.2f, Type::PercentAdd), StatModifier(0.5f, Type::PercentMult)},
                  29.25f},
        OrderCase{"AddedBackwards",
                  10.0f,
                  {StatModifier(0.5f, Type::PercentMult), StatModifier(0.2f, Type::PercentAdd),
                   StatModifier(0.1f, Type::PercentAdd), StatModifier(5, Type::Flat)},
                  29.25f},
        // (10 × 1.1 + 5) × 1.2, not (10 + 5) × 1.3.
        OrderCase{"AFlatBetweenTwoPercentAddsSplitsTheRun",
                  10.0f,
                  {StatModifier(0.1f, Type::PercentAdd, 200),
                   StatModifier(0.2f, Type::PercentAdd, 250), StatModifier(5, Type::Flat, 220)},
                  19.2f},
        OrderCase{"AnUnknownTypeIsIgnoredButSplitsTheRun",
                  10.0f,
                  {StatModifier(0.5f, Type::PercentAdd, 200),
                   StatModifier(100, static_cast<Type>(150), 210),
                   StatModifier(0.5f, Type::PercentAdd, 220)},
                  22.5f},
        OrderCase{"ALateFlatAddsAfterMultiplying",
                  10.0f,
                  {StatModifier(5, Type::Flat, 400), StatModifier(0.5f, Type::PercentMult)},
                  20.0f},
        OrderCase{"AnEarlyPercentMultMultipliesFirst",
                  10.0f,
                  {StatModifier(5, Type::Flat), StatModifier(1.0f, Type::PercentMult, 50)},
                  25.0f},
        OrderCase{"PercentMultsCompound",
                  10.0f,
                  {StatModifier(0.5f, Type::PercentMult), StatModifier(0.5f, Type::PercentMult)},
                  22.5f},
        OrderCase{
            "PercentAddsSum",
            10.0f,
            {StatModifier(0.5f, Type::PercentAdd), StatModifier(0.5f, Type::PercentAdd, &kSource)},
            20.0f},
        OrderCase{"NegativeOrdersComeFirst",
                  10.0f,
                  {StatModifier(1.0f, Type::PercentMult), StatModifier(-4, Type::Flat, -7)},
                  12.0f},
        OrderCase{"APercentMultOfMinusOneZeroes",
                  10.0f,
                  {StatModifier(5, Type::Flat), StatModifier(-1.0f, Type::PercentMult)},
                  0.0f},
        OrderCase{"NoModifiers", 3.5f, {}, 3.5f}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(Stat, FinalValuesAreRoundedToFourDecimalsHalvesToEven) {
    EXPECT_FLOAT_EQ(Stat(1.23456f).Value(), 1.2346f);
    EXPECT_FLOAT_EQ(Stat(-1.23456f).Value(), -1.2346f);
    // Exact halves in binary: 312.5 and 937.5 ten-thousandths.
    EXPECT_FLOAT_EQ(Stat(0.03125f).Value(), 0.0312f);
    // 312.5 goes down to the even 312 and 937.5 up to the even 938. Rounding halves away from zero
    // would pass here but fail on the check above.
    EXPECT_FLOAT_EQ(Stat(0.09375f).Value(), 0.0938f);
    // Scaled to ten-thousandths this is 1e24, beyond a 64-bit integer, so rounding by way of an
    // integer conversion would break it.
    EXPECT_FLOAT_EQ(Stat(1e20f).Value(), 1e20f);
    EXPECT_TRUE(std::isinf(Stat(INFINITY).Value()));
}

TEST(Stat, StartsFromTheInitialModifiers) {
    Stat stat(2.0f, {StatModifier(1, Type::Flat), StatModifier(1.0f, Type::PercentMult)});
    // (2 + 1) × 2 = 6, so modifiers given to the constructor count just like added ones.
    EXPECT_FLOAT_EQ(stat.Value(), 6.0f);
    EXPECT_EQ(stat.StatModifiers().size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(stat), 6.0f);
}

TEST(Stat, TheValueIsComputedOnlyAfterAChange) {
    CountingStat stat(10.0f);
    stat.Value();
    stat.Value();
    EXPECT_EQ(stat.computed, 1);
    stat.AddModifier(StatModifier(1, Type::Flat));  // tells subscribers, so computes at once
    stat.Value();
    EXPECT_EQ(stat.computed, 2);
    // A plain write that computes nothing by itself; the next read notices the new base and gives
    // 20 + 1 = 21.
    stat.baseValue = 20.0f;
    EXPECT_FLOAT_EQ(stat.Value(), 21.0f);
    stat.Value();
    EXPECT_EQ(stat.computed, 3);
    // NaN is unequal to itself, so a bare comparison of old and new base would compute again on
    // every read. The count may rise by one only.
    stat.baseValue = NAN;
    stat.Value();
    stat.Value();
    EXPECT_EQ(stat.computed, 4);
}

// The values heard are 10 + 5 = 15, then 15 × 2 = 30, then 20 × 2 = 40 once the flat is gone, then
// the bare base 20. The new base shows up only with the next modifier change, and removals that
// find nothing stay silent.
TEST(Stat, SubscribersHearEveryChangeOfTheModifiersButNotOfTheBase) {
    Stat stat(10.0f);
    Heard heard;
    heard.Follow(stat);
    const StatModifier flat(5, Type::Flat);
    EXPECT_EQ(stat.AddModifier(flat), flat);
    stat.AddModifier(StatModifier(1.0f, Type::PercentMult));
    stat.baseValue = 20.0f;
    EXPECT_TRUE(stat.RemoveModifier(flat));
    EXPECT_FALSE(stat.RemoveModifier(flat));
    EXPECT_TRUE(stat.RemoveAllModifiers());
    EXPECT_FALSE(stat.RemoveAllModifiers());
    EXPECT_EQ(heard.values, (std::vector<float>{15.0f, 30.0f, 40.0f, 20.0f}));
}

TEST(Stat, RemovingASourceTakesExactlyItsModifiersWherever) {
    // Equal values at different addresses: sources are told apart by identity.
    const int first = 0, second = 0;
    Stat stat(10.0f);
    stat.AddModifier(StatModifier(1, Type::Flat, &first));
    stat.AddModifier(StatModifier(2, Type::Flat, &second));
    stat.AddModifier(StatModifier(0.5f, Type::PercentMult, &first));
    stat.AddModifier(StatModifier(4, Type::Flat));
    Heard heard;
    heard.Follow(stat);

    // Takes two modifiers out but reports once, with 10 + 2 + 4 = 16.
    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(&first));
    EXPECT_FLOAT_EQ(stat.Value(), 16.0f);
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(&first));
    // A source that applied nothing, although it is equal to one that did.
    const int lookalike = 0;
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(&lookalike));
    EXPECT_EQ(heard.values, (std::vector<float>{16.0f}));
    ASSERT_EQ(stat.StatModifiers().size(), 2u);
    EXPECT_EQ(stat.StatModifiers()[0].source(), &second);
    EXPECT_EQ(stat.StatModifiers()[1].source(), nullptr);
}

TEST(Stat, CompareModifierOrderAnswersMinusOneZeroOrOne) {
    const Stat stat;
    // The extremes of a 32-bit int, where comparing by subtraction would overflow. The lowest is
    // written as a difference because 2147483648 does not fit an int.
    const StatModifier low(0, Type::PercentMult, -2147483647 - 1), high(0, Type::Flat, 2147483647);
    EXPECT_EQ(stat.CompareModifierOrder(low, high), -1);
    EXPECT_EQ(stat.CompareModifierOrder(high, low), 1);
    EXPECT_EQ(stat.CompareModifierOrder(high, StatModifier(9, Type::PercentAdd, 2147483647)), 0);
}

}  // namespace
