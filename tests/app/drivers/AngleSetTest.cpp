/*
 * Pins down how a set of directions on the circle behaves, in degrees. Arcs fill a set, which is
 * then turned, combined with another or asked how far a direction may move. Input angles may lie
 * outside 0 to 360, and the wrapping cases work in steps of half a degree.
 */
#include <gtest/gtest.h>

#include "app/drivers/AngleSet.h"

namespace {

using tower::AngleSet;

TEST(AngleSet, ArcsWrapAroundTheCircle) {
    AngleSet s;
    s.AddArc(350.0f, 370.0f);
    // Queries fold onto the circle as arcs do: -5 is 355 and 725 is 5, both inside 350 to 370.
    for (float in : {350.0f, 355.0f, 0.0f, 5.0f, 10.0f, -5.0f, 725.0f})
        EXPECT_TRUE(s.Contains(in)) << in;
    for (float out : {345.0f, 15.0f, 180.0f}) EXPECT_FALSE(s.Contains(out)) << out;
    AngleSet backwards;
    // An end below its start adds nothing; it is not read as the long way round from 20 to 10.
    backwards.AddArc(20.0f, 10.0f);
    EXPECT_TRUE(backwards.Empty());
    AngleSet whole;
    whole.AddArc(-400.0f, 0.0f);
    EXPECT_TRUE(whole.Full());
}

TEST(AngleSet, TurningMovesEveryDirection) {
    AngleSet s;
    s.AddArc(60.0f, 120.0f);
    // The arc 60 to 120 becomes -30 to 30, which shares no direction with the original.
    const AngleSet turned = s.Turned(-90.0f);
    EXPECT_TRUE(turned.Contains(-30.0f));
    EXPECT_TRUE(turned.Contains(30.0f));
    EXPECT_FALSE(turned.Contains(40.0f));
    EXPECT_FALSE(turned.Contains(90.0f));
    EXPECT_TRUE((~s).Contains(0.0f));
    EXPECT_FALSE((~s).Contains(90.0f));
    EXPECT_TRUE((s & turned).Empty());
    EXPECT_TRUE((s | turned).Contains(0.0f));
    EXPECT_TRUE((s | turned).Contains(100.0f));
}

// Cells pushed past the top of the circle come back at its bottom, and the other way round.
TEST(AngleSet, TurningAndArcsWrapCellByCell) {
    struct Case {
        float from, to, by;
        float in[2];
        float out[2];
    };
    // The last case turns 100 to 459 into 280 to 639, which wraps round to 279 and leaves only
    // 279.5 out.
    const Case cases[] = {
        {340.0f, 350.0f, 30.0f, {10.0f, 20.0f}, {9.5f, 340.0f}},
        {10.0f, 20.0f, -30.0f, {340.0f, 350.0f}, {339.5f, 350.5f}},
        {350.0f, 370.0f, 0.0f, {350.0f, 10.0f}, {349.5f, 10.5f}},
        {0.0f, 0.0f, 359.5f, {359.5f, -0.5f}, {0.0f, 359.0f}},
        {100.0f, 459.0f, 180.0f, {279.0f, 280.0f}, {279.5f, 279.5f}},
    };
    for (const Case& c : cases) {
        AngleSet s;
        s.AddArc(c.from, c.to);
        const AngleSet turned = s.Turned(c.by);
        for (float in : c.in)
            EXPECT_TRUE(turned.Contains(in)) << c.from << " by " << c.by << ": " << in;
        for (float out : c.out)
            EXPECT_FALSE(turned.Contains(out)) << c.from << " by " << c.by << ": " << out;
    }
    AngleSet almost;
    // An end at 359.2 does not reach the cell at 359.5, while 359.9 does and so closes the circle.
    almost.AddArc(0.0f, 359.2f);
    EXPECT_FALSE(almost.Full());
    EXPECT_FALSE(almost.Contains(359.5f));
    EXPECT_TRUE(almost.Contains(359.0f));
    AngleSet whole;
    whole.AddArc(0.0f, 359.9f);
    EXPECT_TRUE(whole.Full());
}

TEST(AngleSet, TheNearestTurnIsTheSmallestEitherWayAndTiesGoUp) {
    AngleSet s;
    s.AddArc(60.0f, 120.0f);
    EXPECT_FLOAT_EQ(*s.NearestTurn(90.0f), 0.0f);
    EXPECT_FLOAT_EQ(*s.NearestTurn(50.0f), 10.0f);
    EXPECT_FLOAT_EQ(*s.NearestTurn(130.0f), -10.0f);
    // 270 is 150 from either end of the arc.
    EXPECT_FLOAT_EQ(*s.NearestTurn(270.0f), 150.0f);
    // An empty set has no nearest turn, so the result must be checked before it is dereferenced.
    EXPECT_FALSE(AngleSet().NearestTurn(0.0f).has_value());
}

TEST(AngleSet, RunsAndPathsStayInsideTheSet) {
    AngleSet s;
    s.AddArc(60.0f, 120.0f);
    // The run is given as turns relative to the start, not as directions: from 100 it is 40 down
    // to 60 and 20 up to 120.
    const auto run = s.RunAround(100.0f);
    ASSERT_TRUE(run.has_value());
    EXPECT_FLOAT_EQ(run->first, -40.0f);
    EXPECT_FLOAT_EQ(run->second, 20.0f);
    EXPECT_FALSE(s.RunAround(0.0f).has_value());
    // The second argument is a signed turn. 70 + 50 ends on 120, which still belongs to the arc;
    // 121 does not.
    EXPECT_TRUE(s.HoldsPath(70.0f, 50.0f));
    EXPECT_FALSE(s.HoldsPath(70.0f, 51.0f));
    EXPECT_TRUE(s.HoldsPath(110.0f, -50.0f));
    EXPECT_FALSE(s.HoldsPath(110.0f, 60.0f));
}

TEST(AngleSet, DifferencesFoldIntoHalfATurn) {
    EXPECT_FLOAT_EQ(AngleSet::Difference(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(AngleSet::Difference(350.0f, 10.0f), 20.0f);
    // Half a turn comes out as +180 whichever sign it went in with, so results lie above -180 and
    // up to 180.
    EXPECT_FLOAT_EQ(AngleSet::Difference(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(AngleSet::Difference(0.0f, -180.0f), 180.0f);
    EXPECT_FLOAT_EQ(AngleSet::Wrap(-10.0f), 350.0f);
    EXPECT_FLOAT_EQ(AngleSet::Wrap(720.0f), 0.0f);
}

}  // namespace
