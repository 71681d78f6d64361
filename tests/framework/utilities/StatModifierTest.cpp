/*
 * Tests a small value type that holds a number, a type, a sort order and a source pointer. The
 * enum's numbers double as default orders, so the first test fixes them and the constructor test
 * relies on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/utilities/StatModifier.h"

using tarnwick::Runtime::Characters::StatModifier;
using Type = StatModifier::Type;

namespace {

TEST(StatModifier, TypeNumbersAreTheDefaultOrders) {
    EXPECT_EQ(static_cast<int>(Type::Flat), 100);
    EXPECT_EQ(static_cast<int>(Type::PercentAdd), 200);
    EXPECT_EQ(static_cast<int>(Type::PercentMult), 300);
}

TEST(StatModifier, EachConstructorFillsOrderAndSource) {
    const int owner = 0;
    // Without an explicit order, the type's number is used, here 200. The third argument picks the
    // constructor: an integer is an order, a pointer is a source.
    const StatModifier plain(5.0f, Type::PercentAdd);
    const StatModifier ordered(5.0f, Type::PercentAdd, 7);
    const StatModifier owned(5.0f, Type::PercentMult, &owner);
    const StatModifier full(-2.5f, Type::Flat, 42, &owner);

    EXPECT_EQ(plain.order(), 200);
    EXPECT_EQ(plain.source(), nullptr);
    EXPECT_EQ(ordered.order(), 7);
    EXPECT_EQ(ordered.source(), nullptr);
    EXPECT_EQ(owned.order(), 300);
    EXPECT_EQ(owned.source(), &owner);
    EXPECT_EQ(full.value(), -2.5f);
    EXPECT_EQ(full.type(), Type::Flat);
    EXPECT_EQ(full.order(), 42);
    EXPECT_EQ(full.source(), &owner);
}

TEST(StatModifier, SameOnlyWhenEveryFieldIs) {
    // Both integers hold 0, so only their addresses tell them apart: sources are compared by
    // identity, not by content.
    const int a = 0, b = 0;
    const StatModifier mod(1.0f, Type::Flat, 100, &a);
    // Leaving out the order equals passing 100 for Flat, since equality sees the resulting order,
    // not how it was given.
    EXPECT_EQ(mod, StatModifier(1.0f, Type::Flat, &a));
    EXPECT_NE(mod, StatModifier(1.0f, Type::Flat, &b));
    EXPECT_NE(mod, StatModifier(1.0f, Type::Flat, 101, &a));
    EXPECT_NE(mod, StatModifier(1.0f, Type::PercentAdd, 100, &a));
    EXPECT_NE(mod, StatModifier(2.0f, Type::Flat, 100, &a));
    // Values compare by their bits.
    const StatModifier odd(std::nanf(""), Type::Flat);
    // A NaN modifier therefore equals itself, which an ordinary float comparison would deny.
    EXPECT_EQ(odd, odd);
}

}  // namespace
