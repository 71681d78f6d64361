/*
 * Drives a whole crowd through its count and checks what follows from it: which segments are
 * shown, where they stand, how they come and go, and which colours they take. SetCount stores a
 * limited number, moves segments between the waiting and the visible list of one pool, and gives
 * those shown a target place; the frame step then glides them there. Most checks therefore read
 * the target right after SetCount, and run frames only where motion, pulses or puffs matter.
 * Settings have to be changed in the function passed to Start, since activation already uses them.
 * The last tests count heap allocations, which is why the pools are filled first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/platforms/Layers.h"
#include "tests/game/player/CrowdKit.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

using crowd_kit::Color;
using crowd_kit::CrowdKit;
using crowd_kit::kBlue;
using crowd_kit::kGreen;
using crowd_kit::kRed;
using crowd_kit::Vector3;
using game::PlayerSegment;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr float kEps = 1e-4f;

// The tolerance is wider than the one for a single segment because the layout tables are rounded
// to five decimals.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Distance from the centre on the ground plane; height is left out because arcs differ only in x
// and z.
float Radius(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// How many segments in a row, in list order, share one radius: the arcs from the inside out.
std::vector<int> ArcSizes(const CrowdKit& kit) {
    std::vector<int> sizes;
    float radius = -1.0f;
    for (int i = 0; i < kit.VisibleCount(); ++i) {
        const float r = Radius(kit.Segment(i).TargetedPosition());
        // Neighbouring arcs in the default layout are 0.1 apart, so a difference of 0.001
        // separates them while rounding within one arc does not. The empty check opens the first
        // arc.
        if (sizes.empty() || std::fabs(r - radius) > 1e-3f) {
            sizes.push_back(0);
            radius = r;
        }
        ++sizes.back();
    }
    return sizes;
}

std::vector<int> Repeat(int value, int times) {
    return std::vector<int>(static_cast<std::size_t>(times), value);
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- activation

TEST(PlayerSegments, ActivationShowsOneSegmentInFrontAtFullScaleWithTheRestWaiting) {
    CrowdKit kit;
    // With a single segment the distance is the initial offset itself, so 2 puts it at z = −2. The
    // arcs of a larger crowd begin one step further out.
    kit.Start([](CrowdKit& k) { k.settings.initOffset = 2.0f; });
    EXPECT_EQ(kit.count.Value(), 1);
    ASSERT_EQ(kit.VisibleCount(), 1);
    PlayerSegment& only = kit.Segment(0);
    ExpectNear(only.GetTransform().LocalPosition(), {0, 0, -2});
    ExpectNear(only.TargetedPosition(), {0, 0, -2});
    ExpectNear(only.GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_TRUE(only.Owner().ActiveSelf());

    // Every segment the crowd can show exists from the start, under the crowd, waiting inactive.
    EXPECT_EQ(kit.segmentsMade, 150);
    // One segment is visible and 149 wait, so the total has to match the number made.
    EXPECT_EQ(kit.crowd->SegmentsPool()->TotalCount(), 150);
    EXPECT_EQ(kit.WaitingCount(), 149);
    for (const auto& waiting : kit.crowd->SegmentsPool()->Items()) {
        EXPECT_FALSE(waiting->Owner().ActiveSelf());
        EXPECT_EQ(waiting->GetTransform().Parent(), &kit.crowd->GetTransform());
        EXPECT_EQ(waiting->Settings(), kit.crowd->_segmentLerpSettings.get());
    }
    // Puffs are made on demand, unlike segments: the pool allows 200 but holds none until the
    // crowd first shrinks.
    EXPECT_EQ(kit.crowd->PoofParticlesPool()->TotalCount(), 0);
    EXPECT_EQ(kit.crowd->PoofParticlesPool()->Size(), 200);
    EXPECT_FALSE(kit.baseCollider->Enabled()) << "the crowd touches through its segments";
    EXPECT_TRUE(kit.crowd->Segmented());
    EXPECT_EQ(kit.crowd->SkinLength(), 3);
    EXPECT_FLOAT_EQ(kit.crowd->OffsetFromCenter(), 2.0f);
}

// Debris flies through the player (game::Layers); so through every collider it may touch with,
// the waiting segments' too.
TEST(PlayerSegments, EveryColliderOfThePlayerIsOnThePlayerLayerFromTheStart) {
    CrowdKit kit;
    kit.Start();
    EXPECT_EQ(kit.root->Layer(), game::Layers::kPlayer);
    for (const auto& segment : kit.crowd->SegmentsPool()->AllItems())
        EXPECT_EQ(segment->_collider->Owner().Layer(), game::Layers::kPlayer);
    EXPECT_EQ(kit.crowd->Owner().Layer(), 0) << "objects without a collider keep their layer";
}

TEST(PlayerSegments, TheFloatCycleStartsAreSpreadAndTheSameForTheSameSeed) {
    // Builds a complete crowd for each seed, so equal lists can come only from the seed and not
    // from state left over.
    auto starts = [](std::int32_t seed) {
        CrowdKit kit;
        kit.Start([seed](CrowdKit& k) { k.crowd->_floatingSeed = seed; });
        std::vector<float> progress;
        for (const auto& segment : kit.crowd->SegmentsPool()->AllItems())
            progress.push_back(segment->FloatingProgress());
        return progress;
    };
    const std::vector<float> a = starts(5);
    EXPECT_EQ(a, starts(5));
    EXPECT_NE(a, starts(6));
    float lowest = 1.0f, highest = 0.0f;
    for (float p : a) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
    }
    // Being within 0 to 1 is not enough, since equal starts would make the crowd float in step.
    // Among 150 starts some must lie near each end.
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
}

// --- the layout

struct Placed {
    int index;
    float x;
    float z;
};

// The places listed are a sample checked by list index, while arcs has to account for every
// segment shown: its sizes add up to count.
struct LayoutCase {
    const char* name;
    int count;
    std::vector<Placed> places;
    std::vector<int> arcs;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class CrowdLayout : public testing::TestWithParam<LayoutCase> {};

// Compares targets rather than current positions, so the layout can be checked without running
// frames until the segments arrive.
void ExpectLayout(const CrowdKit& kit, const LayoutCase& c) {
    ASSERT_EQ(kit.VisibleCount(), c.count);
    for (const Placed& p : c.places)
        ExpectNear(kit.Segment(p.index).TargetedPosition(), {p.x, 0, p.z});
    EXPECT_EQ(ArcSizes(kit), c.arcs);
}

TEST_P(CrowdLayout, GrowingFromOneGivesTheArcs) {
    const LayoutCase& c = GetParam();
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetCount(c.count);
    ExpectLayout(kit, c);
}

// The layout depends on the number shown only, not on where the crowd came from.
TEST_P(CrowdLayout, ShrinkingFromAFullCrowdGivesTheSameArcs) {
    const LayoutCase& c = GetParam();
    CrowdKit kit;
    kit.Start();
    // The detour leaves other segments in the list, at other places, than growth from one would.
    kit.crowd->SetCount(150);
    kit.crowd->SetCount(c.count);
    ExpectLayout(kit, c);
}

// Arc k is meant for 12 × 1.1^k segments, cut to a whole number, and takes one more: 13, 14, 15,
// 16, 18, 20, 22, 24, which is 142, so the ninth arc of 150 gets the last 8. A full arc spaces by
// the size before the extra one, so 13 segments stand 90 ÷ 12 = 7.5 degrees apart and the last
// goes one step past the left edge. An arc that is not filled divides the angle by what it holds:
// five stand 18 degrees apart, from 63 to 135.
INSTANTIATE_TEST_SUITE_P(
    Table, CrowdLayout,
    testing::Values(
        LayoutCase{"one", 1, {{0, 0.0f, -1.0f}}, {1}},
        LayoutCase{"two", 2, {{0, 0.0f, -1.1f}, {1, -0.77782f, -0.77782f}}, {2}},
        LayoutCase{"five",
                   5,
                   {{0, 0.49939f, -0.98011f},
                    {1, 0.17208f, -1.08646f},
                    {2, -0.17208f, -1.08646f},
                    {3, -0.49939f, -0.98011f},
                    {4, -0.77782f, -0.77782f}},
                   {5}},
        LayoutCase{
            "twenty",
            20,
            {{0, 0.66964f, -0.87269f},   {1, 0.55000f, -0.95263f},   {2, 0.42095f, -1.01627f},
             {3, 0.28470f, -1.06252f},   {4, 0.14358f, -1.09059f},   {5, 0.00000f, -1.10000f},
             {6, -0.14358f, -1.09059f},  {7, -0.28470f, -1.06252f},  {8, -0.42095f, -1.01627f},
             {9, -0.55000f, -0.95263f},  {10, -0.66964f, -0.87269f}, {11, -0.77782f, -0.77782f},
             {12, -0.87269f, -0.66964f}, {13, 0.63844f, -1.01607f},  {14, 0.39633f, -1.13266f},
             {15, 0.13436f, -1.19245f},  {16, -0.13436f, -1.19245f}, {17, -0.39633f, -1.13266f},
             {18, -0.63844f, -1.01607f}, {19, -0.84853f, -0.84853f}},
            {13, 7}},
        // The first and the last segment of every arc.
        LayoutCase{"one_hundred_fifty",
                   150,
                   {{0, 0.66964f, -0.87269f},
                    {12, -0.87269f, -0.66964f},
                    {13, 0.74006f, -0.94462f},
                    {26, -0.94462f, -0.74006f},
                    {27, 0.81054f, -1.01638f},
                    {41, -1.01638f, -0.81054f},
                    {42, 0.88105f, -1.08800f},
                    {57, -1.08800f, -0.88105f},
                    {58, 0.95827f, -1.15400f},
                    {75, -1.15400f, -0.95827f},
                    {76, 1.03408f, -1.22093f},
                    {95, -1.22093f, -1.03408f},
                    {96, 1.10889f, -1.28855f},
                    {117, -1.28855f, -1.10889f},
                    {118, 1.18297f, -1.35668f},
                    {141, -1.35668f, -1.18297f},
                    {142, 1.05558f, -1.57979f},
                    {149, -1.34350f, -1.34350f}},
                   {13, 14, 15, 16, 18, 20, 22, 24, 8}}));

// An angle of 120 centred on the front runs from 30 to 150 degrees. Five segments stand 24 degrees
// apart at radius 2 + 0.5, so the first is at 54 degrees, x = 2.5 × cos(54°) = 1.46946, and the
// last exactly on the edge.
TEST(PlayerSegments, TheLayoutUsesTheAuthoredArcSettings) {
    CrowdKit kit;
    kit.Start([](CrowdKit& k) {
        k.settings.angle = 120.0f;
        k.settings.initOffset = 2.0f;
        k.settings.step = 0.5f;
    });
    kit.crowd->SetCount(5);
    const std::vector<Vector3> expected = {{1.46946f, 0, -2.02254f},
                                           {0.51978f, 0, -2.44537f},
                                           {-0.51978f, 0, -2.44537f},
                                           {-1.46946f, 0, -2.02254f},
                                           {-2.16506f, 0, -1.25f}};
    for (int i = 0; i < 5; ++i) ExpectNear(kit.Segment(i).TargetedPosition(), expected[i]);
}

// Each row replaces only the growth rate and the initial size; the angle and distances keep their
// defaults.
struct ArcHazardCase {
    const char* name;
    float growRate;
    std::int32_t initSize;
    int count;
    std::vector<int> arcs;
};

void PrintTo(const ArcHazardCase& c, std::ostream* os) {
    *os << c.name;
}

class CrowdArcHazard : public testing::TestWithParam<ArcHazardCase> {};

// Arc sizes go through a float-to-int conversion: sizes beyond the int range saturate and
// not-a-number counts as 0, and every arc holds at least one segment and no more than remain.
TEST_P(CrowdArcHazard, ArcSizesStayDefinedForAnyAuthoredGrowth) {
    const ArcHazardCase& c = GetParam();
    CrowdKit kit;
    kit.Start([&c](CrowdKit& k) {
        k.settings.growRate = c.growRate;
        k.settings.initSize = c.initSize;
    });
    // An arc that took no segment would keep the layout from ever finishing, so the count and the
    // sizes together show that it advances to the end.
    kit.crowd->SetCount(c.count);
    EXPECT_EQ(kit.VisibleCount(), c.count);
    EXPECT_EQ(ArcSizes(kit), c.arcs);
}

// Steep growth gives 12 × 10 + 1 = 121 for the second arc and leaves 16. Not-a-number still gives
// 13 first, because any rate to the power 0 is 1; after that sizes count as 0, are raised to 1 and
// take the extra one, so 2 each until a single segment remains. Halving runs 12, 6, 3, 1 and so
// gives 13, 7, 4, 2. The largest size must survive the extra one without overflowing, and is then
// cut to the 150 that remain.
INSTANTIATE_TEST_SUITE_P(
    Table, CrowdArcHazard,
    testing::Values(ArcHazardCase{"steep", 10.0f, 12, 150, {13, 121, 16}},
                    ArcHazardCase{"beyond_int_range", 1e30f, 12, 150, {13, 137}},
                    ArcHazardCase{
                        "infinite", std::numeric_limits<float>::infinity(), 12, 150, {13, 137}},
                    ArcHazardCase{"not_a_number", std::numeric_limits<float>::quiet_NaN(), 12, 150,
                                  Join(Join({13}, Repeat(2, 68)), {1})},
                    ArcHazardCase{"shrinking", 0.5f, 12, 40, Join({13, 7, 4}, Repeat(2, 8))},
                    // Odd powers of a negative rate give negative sizes, which count as 1.
                    ArcHazardCase{"negative_growth", -1.1f, 12, 20, {13, 2, 5}},
                    ArcHazardCase{"zero_size", 1.1f, 0, 5, {2, 2, 1}},
                    ArcHazardCase{"negative_size", 1.1f, -5, 5, {2, 2, 1}},
                    ArcHazardCase{"huge_size", 1.1f, kIntMax, 150, {150}}));

TEST(PlayerSegments, AZeroAngleStacksEveryArcAtTheFront) {
    CrowdKit kit;
    kit.Start([](CrowdKit& k) { k.settings.angle = 0.0f; });
    kit.crowd->SetCount(20);
    for (int i = 0; i < 20; ++i) {
        const Vector3 at = kit.Segment(i).TargetedPosition();
        EXPECT_NEAR(at.x, 0.0f, kEps) << i;
        // The angle no longer spreads anything, but the distance still does: the first 13 share
        // radius 1.1 and the other 7 stand at 1.2.
        EXPECT_NEAR(at.z, i < 13 ? -1.1f : -1.2f, kEps) << i;
    }
}

// --- counts

struct CountCase {
    const char* name;
    std::int32_t maxCount;
    std::int32_t cap;
    std::int32_t written;
    std::int32_t stored;
    int shown;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class CrowdCount : public testing::TestWithParam<CountCase> {};

TEST_P(CrowdCount, StoresWithinTheMaximumAndShowsUpToTheCap) {
    const CountCase& c = GetParam();
    CrowdKit kit;
    kit.Start([&c](CrowdKit& k) {
        k.crowd->_maxCount = c.maxCount;
        k.settings.maxSegmentsVisualCount = c.cap;
    });
    kit.crowd->SetCount(c.written);
    EXPECT_EQ(kit.count.Value(), c.stored);
    EXPECT_EQ(kit.crowd->Count(), c.stored);
    EXPECT_EQ(kit.VisibleCount(), c.shown);
    // The cap also bounds how many segments are made. A negative cap counts as 0, so the pool
    // stays empty.
    EXPECT_LE(kit.crowd->SegmentsPool()->TotalCount(), std::max(c.cap, 0));
}

// Writing 200 stores 200 and shows 150; writing 600 stores 500. With a maximum of 0 even the
// activation's first count is stored as 0, so nothing is ever shown, whereas writing 0 under a
// maximum of 500 leaves that first segment standing.
INSTANTIATE_TEST_SUITE_P(
    Table, CrowdCount,
    testing::Values(CountCase{"within", 500, 150, 20, 20, 20},
                    CountCase{"above_cap", 500, 150, 200, 200, 150},
                    CountCase{"above_max", 500, 150, 600, 500, 150},
                    CountCase{"int32_max", 500, 150, kIntMax, 500, 150},
                    // Zero or less only stores 0: the crowd on screen stays as it was.
                    CountCase{"zero", 500, 150, 0, 0, 1}, CountCase{"negative", 500, 150, -7, 0, 1},
                    CountCase{"int32_min", 500, 150, kIntMin, 0, 1},
                    // What is shown follows what is stored.
                    CountCase{"max_below_cap", 100, 150, 120, 100, 100},
                    CountCase{"max_one", 1, 150, 5, 1, 1}, CountCase{"max_zero", 0, 150, 5, 0, 0},
                    CountCase{"max_negative", -3, 150, 5, 0, 0},
                    CountCase{"cap_one", 500, 1, 5, 5, 1}, CountCase{"cap_zero", 500, 0, 5, 5, 0},
                    CountCase{"cap_negative", 500, -3, 5, 5, 0}));

TEST(PlayerSegments, ACountAfterZeroShowsExactlyThatMany) {
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetCount(5);
    kit.crowd->SetCount(0);
    EXPECT_EQ(kit.VisibleCount(), 5);
    // The stored count is 0 here while five segments are visible. The change has to be taken from
    // the number visible, 3 − 5 = −2; taken from the stored count it would add three and show
    // eight.
    kit.crowd->SetCount(3);
    EXPECT_EQ(kit.VisibleCount(), 3);
    ExpectNear(kit.Segment(0).TargetedPosition(), {0.28470f, 0, -1.06252f});
    ExpectNear(kit.Segment(2).TargetedPosition(), {-0.77782f, 0, -0.77782f});
}

TEST(PlayerSegments, ACountAboveTheCapChangesNoSegmentAndRunsNoLayout) {
    CrowdKit kit;
    kit.Start();
    // The cap is already reached here, so the next change alters the stored number only.
    kit.crowd->SetCount(160);
    // Moved by hand: a layout pass would put it back.
    kit.Segment(7).SetPosition(Vector3(9, 9, 9), false);
    kit.crowd->SetCount(170);
    EXPECT_EQ(kit.count.Value(), 170);
    EXPECT_EQ(kit.VisibleCount(), 150);
    EXPECT_EQ(kit.Segment(7).TargetedPosition(), Vector3(9, 9, 9));
    // A shrink would have left puffs behind, so none made means no segment went away and came
    // back.
    EXPECT_EQ(kit.crowd->PoofParticlesPool()->TotalCount(), 0);
}

// --- growth and shrink

TEST(PlayerSegments, NewSegmentsAppearInFrontAtZeroScaleAndGlideAndGrowToTheirPlaces) {
    CrowdKit kit;
    kit.Start();
    PlayerSegment& first = kit.Segment(0);
    kit.crowd->SetCount(5);
    ASSERT_EQ(kit.VisibleCount(), 5);
    EXPECT_EQ(&kit.Segment(0), &first) << "the oldest stays first";
    for (int i = 1; i < 5; ++i) {
        // New segments start at the front place, at the initial offset, not at the place the
        // layout gives them. Starting there at zero scale lets them seem to grow out of the front.
        ExpectNear(kit.Segment(i).GetTransform().LocalPosition(), {0, 0, -1});
        ExpectNear(kit.Segment(i).GetTransform().LocalScale(), Vector3(0.0f));
        EXPECT_TRUE(kit.Segment(i).Owner().ActiveSelf());
    }
    // The first one moves too, gliding from where it stood.
    ExpectNear(first.GetTransform().LocalPosition(), {0, 0, -1});
    ExpectNear(first.TargetedPosition(), {0.49939f, 0, -0.98011f});

    kit.runtime.RunFrames(1);  // a share of 0.02 of the way, and of the growth
    ExpectNear(kit.Segment(4).GetTransform().LocalPosition(),
               Vector3(0, 0, -1) + (Vector3(-0.77782f, 0, -0.77782f) - Vector3(0, 0, -1)) * 0.02f);
    ExpectNear(kit.Segment(4).GetTransform().LocalScale(), Vector3(0.02f));
    // Each frame leaves 98 percent of the way, so after about 400 frames some 0.0003 of it
    // remains, within the tolerance of 0.001.
    kit.runtime.RunFrames(400);
    for (int i = 0; i < 5; ++i) {
        ExpectNear(kit.Segment(i).GetTransform().LocalPosition(), kit.Segment(i).TargetedPosition(),
                   1e-3f);
        ExpectNear(kit.Segment(i).GetTransform().LocalScale(), Vector3(1.0f), 1e-3f);
    }
    EXPECT_EQ(kit.segmentsMade, 150) << "growth never makes segments";
}

TEST(PlayerSegments, ShrinkingPuffsAboveTheOldestReturnsThemAndLaysOutTheRest) {
    CrowdKit kit;
    kit.Start();
    // Moves the player off the origin so that world and local positions differ. Puffs placed by
    // local position would fail the checks below.
    kit.root->GetTransform().SetPosition({3, 10, -2});
    kit.crowd->SetCount(5);
    kit.runtime.RunFrames(30);
    // Read just before the shrink with no frame in between, so these are exactly the places the
    // puffs must use.
    const Vector3 oldest = kit.Segment(0).GetTransform().Position();
    const Vector3 second = kit.Segment(1).GetTransform().Position();
    // Pointers are kept because the shrink takes segments off the front of the list, and the same
    // index then means another segment.
    PlayerSegment* gone[2] = {&kit.Segment(0), &kit.Segment(1)};
    PlayerSegment* kept[3] = {&kit.Segment(2), &kit.Segment(3), &kit.Segment(4)};

    kit.crowd->SetCount(3);
    EXPECT_EQ(kit.count.Value(), 3);
    ASSERT_EQ(kit.VisibleCount(), 3);
    // The survivors keep their order and move up two places, so the third oldest becomes the
    // first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(&kit.Segment(i), kept[i]);
    for (PlayerSegment* segment : gone) EXPECT_FALSE(segment->Owner().ActiveSelf());
    EXPECT_EQ(kit.WaitingCount(), 147);

    // The second oldest goes first, so its puff is handed out first.
    const auto& puffs = kit.crowd->PoofParticlesPool()->OutOfPoolItems();
    ASSERT_EQ(puffs.size(), 2u);
    ExpectNear(puffs[0]->GetTransform().Position(), second + Vector3(0, 1, 0));
    ExpectNear(puffs[1]->GetTransform().Position(), oldest + Vector3(0, 1, 0));
    for (const auto& puff : puffs) EXPECT_TRUE(puff->ParticleSystem()->IsPlaying());

    // The three left are spread anew over the 90 degrees, 30 apart at 75, 105 and 135 degrees,
    // instead of leaving a gap where the oldest stood.
    ExpectNear(kit.Segment(0).TargetedPosition(), {0.28470f, 0, -1.06252f});
    ExpectNear(kit.Segment(1).TargetedPosition(), {-0.28470f, 0, -1.06252f});
    ExpectNear(kit.Segment(2).TargetedPosition(), {-0.77782f, 0, -0.77782f});
}

TEST(PlayerSegments, APuffGoesBackToItsPoolWhenItStopsAndIsUsedAgain) {
    CrowdKit kit;
    kit.Start([](CrowdKit& k) { k.crowd->_particlesOffset = 2.5f; });
    kit.crowd->SetCount(10);
    const Vector3 oldest = kit.Segment(0).GetTransform().Position();
    kit.crowd->SetCount(7);
    auto& puffPool = *kit.crowd->PoofParticlesPool();
    EXPECT_EQ(puffPool.OutOfPoolItems().size(), 3u);
    // Three segments go, the oldest last, so its puff is the third one handed out.
    ExpectNear(puffPool.OutOfPoolItems()[2]->GetTransform().Position(),
               oldest + Vector3(0, 2.5f, 0));
    kit.runtime.RunFrames(30);  // well past the puffs' life
    EXPECT_EQ(puffPool.OutOfPoolItems().size(), 0u);
    ASSERT_EQ(puffPool.Items().size(), 3u);
    for (const auto& puff : puffPool.Items()) EXPECT_FALSE(puff->Owner().ActiveSelf());

    kit.crowd->SetCount(4);
    // Three more segments go, matching the three puffs waiting. The number made would rise to 6 if
    // stopped puffs were not returned.
    EXPECT_EQ(kit.puffsMade, 3) << "the waiting puffs are used again";
    EXPECT_EQ(puffPool.OutOfPoolItems().size(), 3u);
}

// --- colours

TEST(PlayerSegments, OnlyTheSegmentsOfTheNextGrowthPulseInAPassedColour) {
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetCount(5);
    kit.crowd->SetColorProperty(kRed);
    EXPECT_EQ(kit.crowd->NewSegmentsColor(), kRed);
    kit.crowd->SetCount(8);
    // Growth uses the colour up and resets it to clear, which stands for no colour, so it cannot
    // reach a later growth.
    EXPECT_EQ(kit.crowd->NewSegmentsColor(), Color::Clear());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(kit.Segment(i).Pulsing(), i >= 5) << i;
        EXPECT_EQ(kit.Segment(i).TargetedColor(), i >= 5 ? kRed : Color::Clear()) << i;
    }
    // The next growth without a colour pulses nothing.
    kit.crowd->SetCount(10);
    EXPECT_FALSE(kit.Segment(8).Pulsing());
    EXPECT_FALSE(kit.Segment(9).Pulsing());

    // A colour passed before a shrink waits for the next growth.
    kit.crowd->SetColorProperty(kBlue);
    // Shrinking from 10 to 6 shows no new segment, so the colour is neither used nor dropped.
    kit.crowd->SetCount(6);
    EXPECT_EQ(kit.crowd->NewSegmentsColor(), kBlue);
    for (int i = 0; i < 6; ++i) EXPECT_NE(kit.Segment(i).TargetedColor(), kBlue) << i;
    kit.crowd->SetCount(7);
    EXPECT_TRUE(kit.Segment(6).Pulsing());
    EXPECT_EQ(kit.Segment(6).TargetedColor(), kBlue);
    EXPECT_EQ(kit.crowd->NewSegmentsColor(), Color::Clear());
}

// Defaults: a round trip every 2 s, three of them. Each turn comes one step past an end, so at
// 50 frames a second the run takes 311 frames rather than 300.
TEST(PlayerSegments, APulseInTheFrameStepsRunsAboutSixSecondsAndEndsOnTheSkin) {
    CrowdKit kit;
    kit.Start();
    const Color skin = CrowdKit::Shown(kit.Segment(0));
    kit.crowd->SetColorProperty(kGreen);
    kit.crowd->SetCount(4);
    kit.runtime.RunFrames(50);  // 1 s: at the pulse colour
    // The tolerance leaves room for one frame, since a step of 0.02 s moves the blend by 0.02.
    EXPECT_NEAR(CrowdKit::Shown(kit.Segment(3)).g, 1.0f, 0.03f);
    EXPECT_EQ(CrowdKit::Shown(kit.Segment(0)), skin) << "the old segment does not pulse";
    // The first turn comes at frame 51, and each of the other five takes 52 frames because it
    // starts and ends one step beyond an end: 51 + 5 × 52 = 311. At frame 310 five turns are
    // therefore counted and the run is still on.
    kit.runtime.RunFrames(260);
    EXPECT_TRUE(kit.Segment(3).Pulsing());
    EXPECT_EQ(kit.Segment(3).ColorPulseCount(), 5);
    kit.runtime.RunFrames(1);
    EXPECT_FALSE(kit.Segment(3).Pulsing());
    EXPECT_EQ(CrowdKit::Shown(kit.Segment(3)), skin);
}

TEST(PlayerSegments, TheLevelsSkinColoursEverySegmentWaitingOrVisible) {
    CrowdKit kit;
    kit.level.SetValue(5);  // three skins, one per level: level 5 takes the second
    kit.Start();
    kit.crowd->SetCount(40);
    // Waiting segments are coloured too, because they are shown later without another skin change.
    for (const auto& segment : kit.crowd->SegmentsPool()->AllItems()) {
        EXPECT_EQ(segment->DefaultColor(), kGreen);
        EXPECT_EQ(CrowdKit::Shown(*segment), kGreen);
    }
}

TEST(PlayerSegments, AForcedSkinHoldsOnEveryLevelAndAnUnknownSkinIsRefused) {
    for (int level : {1, 2, 7}) {
        CrowdKit kit;
        kit.level.SetValue(level);
        kit.Start([](CrowdKit& k) {
            // Level 1 would take skin 0, level 2 skin 1 and level 7 skin 0 again, so the third
            // skin can come only from the forced id.
            k.crowd->_forceSkin = true;
            k.crowd->_forcedSkinId = 2;
        });
        EXPECT_EQ(CrowdKit::Shown(kit.Segment(0)), kBlue) << "level " << level;
        EXPECT_EQ(kit.crowd->SegmentsPool()->Items().back()->DefaultColor(), kBlue);
        // With three skins the valid ids are 0 to 2. A refused id must leave the current skin in
        // place, which the last check confirms.
        EXPECT_THROW(kit.crowd->ActivateSkin(3), std::out_of_range);
        EXPECT_THROW(kit.crowd->ActivateSkin(-1), std::out_of_range);
        EXPECT_EQ(CrowdKit::Shown(kit.Segment(0)), kBlue);
    }
}

// --- frame step and death

TEST(PlayerSegments, TheFrameStepUpdatesTheVisibleSegmentsWithTheClampedVerticalSpeed) {
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetCount(6);
    const PlayerSegment& waiting = *kit.crowd->SegmentsPool()->Items().back();
    // Both values are read before the frame: the visible one must change, while the waiting one
    // must stay exactly equal.
    const float waitingProgress = waiting.FloatingProgress();
    const float progress = kit.Segment(2).FloatingProgress();
    // A fall of 7 is limited to −1 before it reaches the segments, which pass on whatever they are
    // given. The 0.4 further down lies within the limit and comes through as it is.
    kit.body->SetVelocity({0, -7, 0});
    kit.runtime.RunFrames(1);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(kit.Segment(i)._animator->GetFloat("jump"), -1.0f) << i;
    EXPECT_NE(kit.Segment(2).FloatingProgress(), progress);
    EXPECT_EQ(waiting.FloatingProgress(), waitingProgress);
    EXPECT_FLOAT_EQ(waiting._animator->GetFloat("jump"), 0.0f);
    kit.body->SetVelocity({0, 0.4f, 0});
    kit.runtime.RunFrames(1);
    EXPECT_NEAR(kit.Segment(5)._animator->GetFloat("jump"), 0.4f, 1e-4f);
}

TEST(PlayerSegments, DeathStopsTheBodyAndKillsEveryVisibleSegment) {
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetCount(12);
    kit.crowd->Die();
    // The body is handed over to code, so physics no longer moves it and the bursts stay where the
    // player died.
    EXPECT_TRUE(kit.body->IsMovedByCode());
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(kit.Segment(i)._model->ActiveSelf()) << i;
        EXPECT_TRUE(kit.Segment(i)._onDeadParticles->IsPlaying()) << i;
    }
    const PlayerSegment& waiting = *kit.crowd->SegmentsPool()->Items().back();
    // Death reaches only the visible list; a waiting segment keeps its figure and plays no burst.
    EXPECT_TRUE(waiting._model->ActiveSelf());
    EXPECT_FALSE(waiting._onDeadParticles->IsPlaying());
}

TEST(PlayerSegments, TheSegmentCollidersSwitchTogether) {
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetCount(9);
    // Switched through the crowd in one call, since the base collider is off and contacts go
    // through the segments.
    kit.crowd->SegmentsCollidersSetActive(false);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(kit.Segment(i)._collider->Enabled()) << i;
    kit.crowd->SegmentsCollidersSetActive(true);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(kit.Segment(i)._collider->Enabled()) << i;
}

// --- allocation

// Whole frames: the physics steps with 150 segment colliders on the body, and the crowd's step
// with pulses running.
TEST(PlayerSegments, SteadyFramesAllocateNothing) {
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetColorProperty(kRed);
    kit.crowd->SetCount(150);
    // A few frames run first so that work done once after the growth falls outside the measured
    // part.
    kit.runtime.RunFrames(3);
    const std::size_t before = alloccount::Allocations();
    for (int i = 0; i < 120; ++i) {
        // Sweeps the speed from −1.0 to 0.9 and starts again every 20 frames, so the jump value
        // passed to the segments keeps changing.
        kit.body->SetVelocity({0, 0.1f * static_cast<float>(i % 20 - 10), 0});
        kit.runtime.RunFrames(1);
    }
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // 123 frames have run of the 311 a pulse takes. Had the pulses ended, the measurement would
    // have missed their work.
    EXPECT_TRUE(kit.Segment(149).Pulsing()) << "the pulses were running";
}

// Once the puffs exist, growing and shrinking only move pooled objects between their lists.
TEST(PlayerSegments, CountChangesAllocateNothingOnceThePuffsExist) {
    CrowdKit kit;
    kit.Start();
    kit.crowd->SetCount(150);
    // Removing 50 segments makes the 50 puffs that the measured part needs.
    kit.crowd->SetCount(100);
    // Gives the puffs time to stop and return to their pool; while still out they could not be
    // used again, and the next shrink would make new ones.
    kit.runtime.RunFrames(30);
    kit.crowd->SetColorProperty(kRed);
    kit.crowd->SetCount(150);
    const std::size_t before = alloccount::Allocations();
    kit.crowd->SetCount(100);
    kit.crowd->SetColorProperty(kRed);
    kit.crowd->SetCount(140);
    // Asks for more than the cap, so the last 10 waiting segments come out and the rest of the 300
    // is only stored.
    kit.crowd->SetCount(300);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    EXPECT_EQ(kit.VisibleCount(), 150);
    // Both shrinks took 50 segments, so a total of 50 shows that the second one used the first
    // one's puffs.
    EXPECT_EQ(kit.puffsMade, 50);
}

}  // namespace
