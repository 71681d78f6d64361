/*
 * Checks that Random repeats its sequence for a seed and keeps its draws in half-open ranges, and
 * that Guid gives distinct, well-formed ids.
 */
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <set>
#include <stdexcept>

#include "engine/services/Guid.h"
#include "engine/services/Random.h"

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    engine::Random a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Next(0, 360);
        EXPECT_EQ(x, b.Next(0, 360));
        // All three generators draw once per round and so stay in step. One difference in 100
        // rounds is enough, since single draws of different seeds may coincide.
        differs |= x != c.Next(0, 360);
    }
    EXPECT_TRUE(differs);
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
        // The width of this range, 2^32 - 1, does not fit in an int, so a plain `max - min` would
        // overflow.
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
    // A negative bound or a reversed range throws, unlike the empty ranges above.
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    EXPECT_THROW(random.Next(3, 2), std::out_of_range);
    // Every value of a small range shows up.
    std::set<int> seen;
    // With four possible values, 200 draws make a gap all but impossible, and the fixed seed makes
    // the result repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(random.Next(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

// The fixed 4 is the version digit and [89ab] the variant digit of a random GUID.
TEST(Guid, StandardLowerCaseTextFormAndDistinct) {
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> texts;
    for (int i = 0; i < 100; ++i) {
        std::string text = engine::Guid::NewGuid().ToString();
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 100u);
}

}  // namespace
