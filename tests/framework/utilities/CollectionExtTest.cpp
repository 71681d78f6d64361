/*
 * Tests the collection helpers: shuffling, random picks, shifts, range checks, fills and
 * traversal. A scripted generator replaces the random source where the exact draws matter, and it
 * records the bound of each draw so that the order of the algorithm can be checked as well as its
 * result. The shift cases run on both a vector and a fixed array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utilities/CollectionExt.h"
#include "framework/utilities/MultiArray.h"
#include "tests/framework/utilities/ScriptedGenerator.h"

using namespace tarnwick::Extensions;
using utilities_test::ScriptedGenerator;

namespace {

TEST(CollectionExtTest, ShuffleSwapsFromTheEnd) {
    ScriptedGenerator zeros;
    std::vector<char> items{'a', 'b', 'c', 'd'};
    CollectionExt::Shuffle(items, zeros);
    // With draws of 0 the last open place swaps with the first each time: abcd becomes dbca, then
    // cbda, then bcda. The bounds shrink 4, 3, 2, and a single remaining item needs no draw.
    EXPECT_EQ(items, (std::vector<char>{'b', 'c', 'd', 'a'}));
    EXPECT_EQ(zeros.bounds, (std::vector<std::int32_t>{4, 3, 2}));

    ScriptedGenerator none;
    std::vector<int> one{1};
    CollectionExt::Shuffle(one, none);
    std::vector<int> empty;
    CollectionExt::Shuffle(empty, none);
    // Lists of one or no items must not use up a draw.
    EXPECT_TRUE(none.bounds.empty());

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    CollectionExt::Shuffle(many);
    // The order from the shared generator is unknown, so sorting shows just that no item was lost
    // or doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CollectionExtTest, GetRandomPicksTheDrawnIndex) {
    ScriptedGenerator pick({2});
    std::vector<int> items{10, 20, 30};
    EXPECT_EQ(CollectionExt::GetRandom(items, pick), 30);
    EXPECT_EQ(pick.bounds, std::vector<std::int32_t>{3});
    std::vector<int> empty;
    // An empty list has no item to return, so the pick throws.
    EXPECT_THROW(CollectionExt::GetRandom(empty), std::out_of_range);
    const int shared = CollectionExt::GetRandom(items);
    EXPECT_TRUE(shared == 10 || shared == 20 || shared == 30);
}

struct ShiftCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    bool left;
    int by;
    std::vector<int> expected;
};

class ShiftTest : public testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTest, MovesAndFillsWithZero) {
    std::vector<int> list{1, 2, 3, 4};
    std::array<int, 4> array{1, 2, 3, 4};
    const ShiftCase& c = GetParam();
    std::vector<int>& same =
        c.left ? CollectionExt::ShiftLeft(list, c.by) : CollectionExt::ShiftRight(list, c.by);
    // The shift works in place and returns the same list, which allows calls to be chained.
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, c.expected);
    c.left ? CollectionExt::ShiftLeft(array, c.by) : CollectionExt::ShiftRight(array, c.by);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), c.expected);
}

// A shift by the full length is allowed and clears the list, and a shift by 0 changes nothing.
// Shifting 1, 2, 3, 4 left by three leaves 4 in front and zeros behind.
INSTANTIATE_TEST_SUITE_P(Cases, ShiftTest,
                         testing::Values(ShiftCase{"LeftOne", true, 1, {2, 3, 4, 0}},
                                         ShiftCase{"RightOne", false, 1, {0, 1, 2, 3}},
                                         ShiftCase{"LeftNone", true, 0, {1, 2, 3, 4}},
                                         ShiftCase{"RightAll", false, 4, {0, 0, 0, 0}},
                                         ShiftCase{"LeftThree", true, 3, {4, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CollectionExtTest, ShiftsBeyondTheLengthAreRefused) {
    std::vector<int> list{1, 2};
    EXPECT_THROW(CollectionExt::ShiftLeft(list, 3), std::out_of_range);
    EXPECT_THROW(CollectionExt::ShiftRight(list, -1), std::out_of_range);
    // The amount is checked before anything moves, so a refused shift leaves the items as they
    // were.
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(CollectionExtTest, RangesAndFills) {
    Array3D<int> cube(2, 3, 4);
    EXPECT_FALSE(CollectionExt::InRange(cube, 0, 0, -1));
    // The last cell of a 2 x 3 x 4 array; an index equal to the size, as in the next check, is
    // already outside.
    EXPECT_TRUE(CollectionExt::InRange(cube, 1, 2, 3));
    EXPECT_FALSE(CollectionExt::InRange(cube, 1, 3, 3));
    Array2D<std::string> grid(2, 2);
    grid(1, 0) = "x";
    EXPECT_TRUE(CollectionExt::InRange(grid, 1, 1));
    EXPECT_FALSE(CollectionExt::InRange(grid, 2, 0));
    CollectionExt::FillDefault(grid);
    EXPECT_EQ(grid(1, 0), "");
    EXPECT_THROW(grid(2, 0), std::out_of_range);
    std::vector<int> list{5, 6};
    EXPECT_TRUE(CollectionExt::InRange(list, 1));
    EXPECT_FALSE(CollectionExt::InRange(list, -1));
    CollectionExt::FillDefault(list);
    EXPECT_EQ(list, (std::vector<int>{0, 0}));
    // With a count, new default items are added to those present: 2 + 2 = 4.
    CollectionExt::FillDefault(list, 2);
    EXPECT_EQ(list.size(), 4u);
    std::vector<int> order;
    // The assignment yields the list itself, so the forward pass below sees the same three items.
    CollectionExt::ForEachReversed(list = {1, 2, 3}, [&](int v) { order.push_back(v); });
    CollectionExt::ForEach(list, [&](int v) { order.push_back(v); });
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 1, 2, 3}));
}

}  // namespace
