#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/services/Random.h"

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    engine::Random a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Next(0, 360);
        EXPECT_EQ(x, b.Next(0, 360));
        differs |= x != c.Next(0, 360);
    }
    EXPECT_TRUE(differs);
}

// A seed a player shares must give the same tower in every version, so the first draws of one
// seed are written down here. A change to the seeding, the warm-up draw or the range reduction
// shows up as a different number.
TEST(Random, AFixedSeedGivesTheseFirstDraws) {
    engine::Random random(42);
    EXPECT_EQ(random.Next(), 879423675);
    EXPECT_EQ(random.Next(), 103817623);
    EXPECT_EQ(random.Next(), 569674332);
    EXPECT_EQ(random.Next(), 545061990);
    EXPECT_EQ(random.Next(6), 4);
    EXPECT_EQ(random.Next(-100, 100), -20);
    EXPECT_EQ(random.NextDouble(), 0.26403796001881796);
    EXPECT_EQ(random.Next(INT_MIN, INT_MAX), -345010035);

    engine::Random negative(-7);
    std::vector<int> angles;
    for (int i = 0; i < 5; ++i) angles.push_back(negative.Next(0, 360));
    EXPECT_EQ(angles, (std::vector<int>{184, 95, 190, 56, 94}));
}

TEST(Random, DrawsStayInTheirRanges) {
    engine::Random random(7);
    for (int i = 0; i < 10000; ++i) {
        int n = random.Next();
        EXPECT_GE(n, 0);
        EXPECT_LT(n, INT_MAX);
        int d = random.Next(6);
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 6);
        int r = random.Next(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        int wide = random.Next(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        double u = random.NextDouble();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
}

TEST(Random, EdgesOfTheRanges) {
    engine::Random random(1);
    EXPECT_EQ(random.Next(5, 5), 5);  // an empty range gives its lower end
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    EXPECT_THROW(random.Next(3, 2), std::out_of_range);
    // Every value of a small range shows up.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Next(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

}  // namespace
