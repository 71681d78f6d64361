/*
 * Drives the jump at the finish frame by frame and checks when segments leave, where they fly,
 * when they land and when the truck goes. FinisherKit builds the finish, truck and gauge around a
 * crowd, and CharacterKit swaps the crowd for a single character. A test starts the kit, calls
 * DoFinishJump and then advances the runtime by exact frame counts. DoFinishJump already makes the
 * first step of a flight, so N frames later the first progress is (N + 1)/64 at the default speed.
 * The last tests count allocations during release and flight.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/PoseController.h"
#include "engine/core/BuildScope.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "framework/physics/Hitbox.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/Platform.h"
#include "game/platforms/Truck.h"
#include "game/platforms/Weights.h"
#include "game/player/PlayerFinisher.h"
#include "game/player/WomanController.h"
#include "tests/game/player/CrowdKit.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

using crowd_kit::CrowdKit;
using crowd_kit::Vector3;
using engine::HapticKind;
using game::PlayerSegment;

// Frames of 1/64 s: one second is 64 frames and 0.75 s is 48, with no rounding on the way.
constexpr float kFrame = 1.0f / 64.0f;
constexpr float kEps = 1e-4f;
// The crowd stands here; the finish lands (0, −10, 20) further on, over a control point 4 high.
const Vector3 kStart{2, 5, -3};
// The midpoint between start and landing is (2, 0, 7), so the control point of the curve lies at
// (2, 4, 7).
const Vector3 kLanding{2, -5, 17};
constexpr float kJumpHeight = 4.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Adds the finish scene to the crowd and offers readings of the flight. The scene has to be built
// inside an open build scope, since components are attached first and get their fields afterwards.
struct FinisherKit : CrowdKit {
    tarnwick::Runtime::EventObject<>& win =
        runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("win");
    game::FinishPlatform* finish = nullptr;
    game::Truck* truck = nullptr;
    game::Weights* weights = nullptr;
    engine::ParticleSystem* trail = nullptr;
    game::PlayerFinisher* finisher = nullptr;

    // Replaces the frame time set by the base kit; the frame numbers in the tests depend on it.
    FinisherKit() { runtime.SetFixedFrameTime(kFrame); }

    void BuildFinish() {
        auto& object = engine::SceneObject::Create("finish");
        object.GetTransform().SetPosition({2, -4, 17});
        auto& element = object.Attach<game::Platform>();
        auto& hitbox = object.Attach<tarnwick::Runtime::Interactions::Hitbox>();
        auto& box = object.Attach<engine::BoxCollider>();
        box.SetIsTrigger(true);
        hitbox.collider = box;
        // Links the collider back to the platform element, so a contact with the box can be traced
        // to the finish.
        hitbox.SetOwner(&element);
        element._hitbox = hitbox;
        finish = &object.Attach<game::FinishPlatform>();
        finish->_onLevelWin = win;
        finish->_cameraTarget =
            engine::SceneObject::Create("finish_camera")
                .Attach<tarnwick::Runtime::Cameras::TriDimensional::CameraTarget>();
        auto& landing = engine::SceneObject::Create("landing");
        // The landing point is an object of its own, one unit below the platform at y = -4, so a
        // flight to the platform's own position would be noticed.
        landing.GetTransform().SetPosition(kLanding);
        finish->_jumpTo = landing;
        finish->_jumpHeight = kJumpHeight;
        auto& truckObject = engine::SceneObject::Create("truck");
        // The truck stands exactly on the landing point.
        truckObject.GetTransform().SetPosition(kLanding);
        truck = &truckObject.Attach<game::Truck>();
        truck->_speed = 2.0f;
        truck->_startDelay = 1.0f;
        // Serves as the sign that the truck has left: its object is expected to be inactive until
        // then. As the truck's first child it also shifts the index of landed segments by one.
        trail = &engine::SceneObject::Create("trail", &truckObject.GetTransform())
                     .Attach<engine::ParticleSystem>();
        truck->_wheelTrails.emplace_back(trail);
        finish->_truck = truck;
        auto& gauge = engine::SceneObject::Create("gauge");
        weights = &gauge.Attach<game::Weights>();
        weights->_movingPart = engine::SceneObject::Create("needle", &gauge.GetTransform());
        finish->_weights = weights;
    }

    // A crowd of `segments` in front of its finisher; `edit` may change fields first.
    void StartCrowd(int segments, const std::function<void(FinisherKit&)>& edit = {}) {
        {
            engine::BuildScope scope;
            BuildCrowd();
            BuildFinish();
            // The finisher comes with the player's root, so it is looked up rather than attached a
            // second time.
            finisher = root->FindComponent<game::PlayerFinisher>();
            root->GetTransform().SetPosition(kStart);
            // Runs last inside the scope, with everything wired but nothing started, so changed
            // settings are there when Init reads them.
            if (edit) edit(*this);
        }
        runtime.RunFrames(1);
        // Needs the frame before it: the crowd must be initialized before it can be given
        // segments.
        crowd->SetCount(segments);
        // Drops whatever the setup played, so haptic counts begin with DoFinishJump.
        haptics->Clear();
    }

    bool TruckStarted() const { return trail->Owner().ActiveSelf(); }
    // Holds the segments in flight; an entry goes away when its segment lands.
    int Jumping() const { return static_cast<int>(finisher->JumpingSegments().size()); }
    int Landed() const { return finisher->SegmentsJumpFinishedCount(); }
    // A landing moves a segment from one term to the other and leaves the sum alone, so this grows
    // only with releases.
    int Released() const { return Jumping() + Landed(); }
    int Cargo() const { return truck->GetTransform().ChildCount() - 1; }  // less the trail
    // The pose value runs from 1 at take-off through 0 half way towards -1, as 1 - 2 × progress. A
    // landed segment shows 2.
    float Jump(int i) const { return Segment(i)._animator->GetFloat("jump"); }
    // The place a segment of the block has at progress t of its flight, in the crowd's space.
    static Vector3 InFlight(const Vector3& block, float t) {
        // Quadratic curve by repeated interpolation: a runs from start to control point, b from
        // control point to landing, and the result runs from a to b. At t = 0.5 that gives (2, 2,
        // 7), which is (0, -3, 10) from the start. Subtracting kStart is enough to reach the
        // crowd's space as long as the root is neither turned nor scaled.
        const Vector3 control = (kStart + kLanding) * 0.5f + Vector3(0, kJumpHeight, 0);
        const Vector3 a = kStart + (control - kStart) * t;
        const Vector3 b = control + (kLanding - control) * t;
        return a + (b - a) * t - kStart + block;
    }
};

TEST(PlayerFinisher, InitTakesTheSelectorsModel) {
    FinisherKit kit;
    kit.StartCrowd(3);
    EXPECT_EQ(kit.finisher->ModelController(), kit.crowd);
    // Preparing the crowd must not set off the finish.
    EXPECT_FALSE(kit.finisher->Started());
    EXPECT_TRUE(kit.finisher->JumpingSegments().empty());
}

// 40 segments with the defaults: four groups of ten, 0.75 s apart, each flight one second.
TEST(PlayerFinisher, ACrowdOfFortyFliesInFourGroupsAndTheTruckLeavesAfterTheLastLanding) {
    FinisherKit kit;
    kit.StartCrowd(40);
    kit.finisher->DoFinishJump(*kit.finish);

    // Out of physics and out of its frame step.
    EXPECT_TRUE(kit.body->IsMovedByCode());
    // The crowd's own frame step would otherwise keep moving segments that the finisher now
    // places.
    EXPECT_FALSE(kit.crowd->Enabled());
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(kit.Segment(i)._collider->Enabled()) << i;
    EXPECT_EQ(kit.finisher->SegmentsCount(), 40);
    // Despite the name this is the number of segments per group: 40 / 4 = 10.
    EXPECT_EQ(kit.finisher->GroupCount(), 10);
    // The start duration of 3 s is shared among the groups, 3 / 4, and below among the segments, 3
    // / 40.
    EXPECT_FLOAT_EQ(kit.finisher->GroupsInterval(), 0.75f);
    EXPECT_FLOAT_EQ(kit.finisher->SegmentsInterval(), 0.075f);
    ExpectNear(kit.finisher->StartPoint(), kStart);

    // The first group is out at once, with one haptic, and has made its first step.
    EXPECT_EQ(kit.Jumping(), 10);
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>{HapticKind::LightImpact});
    // No frame has run yet; the step of 1/64 was made inside DoFinishJump.
    EXPECT_FLOAT_EQ(kit.Jump(0), 1.0f - 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(kit.Jump(9), 1.0f - 2.0f / 64.0f);
    // The tweener remembers the block place, because the segment's own position already follows
    // the curve.
    ExpectNear(kit.finisher->JumpingSegments()[0].initTargetedPos, {-5, 0, -1});
    ExpectNear(kit.Segment(0).GetTransform().LocalPosition(),
               FinisherKit::InFlight({-5, 0, -1}, 1.0f / 64.0f));
    // The others wait in the block.
    ExpectNear(kit.Segment(10).GetTransform().LocalPosition(), {-5, 0, -2});
    // Index 39 is column 9 of row 3: x = 9 - 5 and z = -1 - 3.
    ExpectNear(kit.Segment(39).GetTransform().LocalPosition(), {4, 0, -4});

    // Together with the step made at the start these are 32 steps, so progress is 0.5.
    kit.runtime.RunFrames(31);  // half way
    ExpectNear(kit.Segment(0).GetTransform().LocalPosition(), {-5, -3, 9});
    ExpectNear(kit.Segment(9).GetTransform().LocalPosition(), {4, -3, 9});
    EXPECT_NEAR(kit.Jump(0), 0.0f, kEps);

    // Frame by frame from here: releases, landings, the gauge and the truck.
    struct Event {
        // Frames run since DoFinishJump, which itself counts as frame 0.
        int frame;
        int released;
        int landed;
        int haptics;
    };
    std::vector<Event> changes;
    // Continues from the 31 frames already run, so the numbers below are absolute.
    int frame = 31;
    int lastReleased = kit.Released(), lastLanded = kit.Landed();
    int truckFrame = -1;
    // The limit ends the loop if the truck never leaves; truckFrame then stays -1 and the check
    // after the loop fails.
    while (frame < 400 && truckFrame < 0) {
        kit.runtime.RunFrames(1);
        ++frame;
        if (kit.Released() != lastReleased || kit.Landed() != lastLanded)
            changes.push_back({frame, kit.Released(), kit.Landed(),
                               static_cast<int>(kit.haptics->Played().size())});
        if (kit.Landed() != lastLanded) {
            // The gauge shows the landed share of the crowd: 10 of 40 gives 0.25.
            EXPECT_FLOAT_EQ(kit.weights->TargetedWeight(), static_cast<float>(kit.Landed()) / 40)
                << "frame " << frame;
            EXPECT_EQ(kit.Cargo(), kit.Landed()) << "frame " << frame;
        }
        lastReleased = kit.Released();
        lastLanded = kit.Landed();
        if (kit.TruckStarted()) truckFrame = frame;
        // Step 64 of the first group: progress reaches 1 and the segments land in that same frame.
        if (frame == 63) {
            // The first group landed: the landed pose, at the landing point, riding the truck.
            EXPECT_FLOAT_EQ(kit.Jump(0), 2.0f);
            ExpectNear(kit.Segment(0).GetTransform().Position(), kLanding + Vector3(-5, 0, -1));
            // The landed segment hangs on the truck now, so it drives off with it.
            EXPECT_EQ(kit.Segment(0).GetTransform().Parent(), &kit.truck->GetTransform());
        }
    }
    // Releases are 48 frames apart and a landing follows 63 frames after its release: 48 + 63 =
    // 111, 96 + 63 = 159, 144 + 63 = 207. The release at frame 0 is missing because watching
    // starts at frame 31. Haptics grow with releases and not with landings.
    const std::vector<std::string> expected = {
        "48: 20 out, 0 in, 2 haptics",   "63: 20 out, 10 in, 2 haptics",
        "96: 30 out, 10 in, 3 haptics",  "111: 30 out, 20 in, 3 haptics",
        "144: 40 out, 20 in, 4 haptics", "159: 40 out, 30 in, 4 haptics",
        "207: 40 out, 40 in, 4 haptics"};
    std::vector<std::string> seen;
    for (const Event& e : changes)
        seen.push_back(std::to_string(e.frame) + ": " + std::to_string(e.released) + " out, " +
                       std::to_string(e.landed) + " in, " + std::to_string(e.haptics) + " haptics");
    EXPECT_EQ(seen, expected);
    // The truck waits for the list in flight to be found empty, which happens one frame after the
    // last segment left it.
    EXPECT_EQ(truckFrame, 208) << "the frame after the last landing";
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>(4, HapticKind::LightImpact));
    EXPECT_FLOAT_EQ(kit.weights->TargetedWeight(), 1.0f);
    // Within a frame the last in flight lands first.
    EXPECT_EQ(&kit.truck->GetTransform().Child(1), &kit.Segment(9).GetTransform());
    // Child 0 is the trail, so the first group fills children 1 to 10, from segment 9 down to
    // segment 0.
    EXPECT_EQ(&kit.truck->GetTransform().Child(10), &kit.Segment(0).GetTransform());
}

// One layout of the waiting block: the settings, and the place expected for a few segment indices.
struct BlockCase {
    const char* name;
    int segments;
    std::int32_t rowLength;
    Vector3 boxScale;
    // Distance from the crowd's centre back to the first row, along negative z. It is not
    // multiplied by the box scale.
    float initOffset;
    std::vector<std::pair<int, Vector3>> places;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlockCase. Failures then show the name instead of raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class FinisherBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(FinisherBlock, PacksTheCrowdIntoRowsBehindItsCentre) {
    const BlockCase& c = GetParam();
    FinisherKit kit;
    kit.StartCrowd(c.segments, [&c](FinisherKit& k) {
        k.finisher->_boxSegmentsLength = c.rowLength;
        k.finisher->_boxScale = c.boxScale;
        k.settings.initOffset = c.initOffset;
    });
    // No frame may run between this and the checks: the tweeners are read in place, and further
    // releases would change their list.
    kit.finisher->DoFinishJump(*kit.finish);
    // Segments already out keep their block place in their tweener; the others stand on it.
    for (const auto& [index, place] : c.places) {
        // Starts with the segment's own position and switches to the tweener's stored place if the
        // segment is already flying.
        const PlayerSegment* segment = &kit.Segment(index);
        const Vector3* blockPlace = &segment->GetTransform().LocalPosition();
        for (const auto& tweener : kit.finisher->JumpingSegments())
            if (tweener.segment.Is(segment)) blockPlace = &tweener.initTargetedPos;
        ExpectNear(*blockPlace, place);
    }
}

// Column and row are index % length and index / length, x = (column - length / 2) × scale.x and z
// = -offset - row × scale.z. In "scaled", index 5 is column 1 of row 1: x = (1 - 2) × 2 = -2, z =
// -2 - 0.5 = -2.5. The y scale of 7 changes nothing, as the block is flat. In "odd_row" the half
// length is 1.5, so it is not an integer division.
INSTANTIATE_TEST_SUITE_P(
    Table, FinisherBlock,
    testing::Values(
        BlockCase{"one_row", 10, 10, {1, 1, 1}, 1.0f, {{0, {-5, 0, -1}}, {9, {4, 0, -1}}}},
        BlockCase{"second_row", 11, 10, {1, 1, 1}, 1.0f, {{9, {4, 0, -1}}, {10, {-5, 0, -2}}}},
        BlockCase{"scaled",
                  9,
                  4,
                  {2, 7, 0.5f},
                  2.0f,
                  {{0, {-4, 0, -2}}, {5, {-2, 0, -2.5f}}, {8, {-4, 0, -3}}}},
        BlockCase{"odd_row", 4, 3, {1, 1, 1}, 1.0f, {{0, {-1.5f, 0, -1}}, {3, {-1.5f, 0, -2}}}},
        // A row length below 1 would divide by zero: the block is one column deep.
        BlockCase{"zero_row", 4, 0, {1, 1, 1}, 1.0f, {{0, {-0.5f, 0, -1}}, {3, {-0.5f, 0, -4}}}},
        BlockCase{"negative_row", 3, -2, {1, 1, 1}, 1.0f, {{2, {-0.5f, 0, -3}}}}));

TEST(PlayerFinisher, FewerSegmentsThanGroupsMakesEverySegmentItsOwnGroup) {
    FinisherKit kit;
    kit.StartCrowd(3);
    kit.finisher->DoFinishJump(*kit.finish);
    // 3 / 4 rounds down to 0, yet each release must still send one segment, or the finish would
    // never end.
    EXPECT_EQ(kit.finisher->GroupCount(), 0);
    EXPECT_EQ(kit.Released(), 1);
    EXPECT_EQ(kit.haptics->Played().size(), 1u);
    // The pause is still 3 s / 4 = 0.75 s, which is 48 frames, so frame 47 is one too early.
    kit.runtime.RunFrames(47);
    EXPECT_EQ(kit.Released(), 1);
    kit.runtime.RunFrames(1);
    EXPECT_EQ(kit.Released(), 2);
    EXPECT_EQ(kit.haptics->Played().size(), 2u);
    // Frame 96. The first segment landed at frame 63, but the second was in flight then, so the
    // list never ran empty and releases went on.
    kit.runtime.RunFrames(48);
    EXPECT_EQ(kit.Released(), 3);
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>(3, HapticKind::LightImpact));
}

// 30 segments over 3 s: one every 0.1 s, the first frame at or past it (7 frames of 1/64 s).
TEST(PlayerFinisher, WithoutGroupsSegmentsGoOneByOneWithoutHaptics) {
    FinisherKit kit;
    // Switches grouping off but leaves the value itself in place.
    kit.StartCrowd(30, [](FinisherKit& k) { k.finisher->_groupsCount._enabled = false; });
    kit.finisher->DoFinishJump(*kit.finish);
    EXPECT_FLOAT_EQ(kit.finisher->SegmentsInterval(), 0.1f);
    EXPECT_EQ(kit.Released(), 1);
    // Six frames are 0.094 s, just short of the interval; the seventh makes 0.109 s.
    kit.runtime.RunFrames(6);
    EXPECT_EQ(kit.Released(), 1);
    kit.runtime.RunFrames(1);
    EXPECT_EQ(kit.Released(), 2);
    // The wait starts afresh at each release and the excess is not carried over, so releases fall
    // on multiples of 7. By frame 69 there were nine of them, the last at 63, plus the one at the
    // start.
    kit.runtime.RunFrames(62);  // frame 69
    EXPECT_EQ(kit.Released(), 10);
    // 203 = 29 × 7, the release of the thirtieth segment.
    kit.runtime.RunFrames(134);  // frame 203
    EXPECT_EQ(kit.Released(), 30);
    EXPECT_TRUE(kit.haptics->Played().empty());
}

// One setting of the group value with the two results that depend on it.
struct GroupValueCase {
    const char* name;
    bool enabled;
    std::int32_t value;
    // Segments per group, 12 divided by the value and rounded down: 12 / 5 gives 2.
    std::int32_t groupCount;
    float groupsInterval;
};

void PrintTo(const GroupValueCase& c, std::ostream* os) {
    *os << c.name;
}

class FinisherGroupValue : public testing::TestWithParam<GroupValueCase> {};

// The group value divides whether or not groups are on; one below 1 would divide by zero and
// counts as one group.
TEST_P(FinisherGroupValue, DividesTheCrowdAndTheStartTime) {
    const GroupValueCase& c = GetParam();
    FinisherKit kit;
    kit.StartCrowd(12, [&c](FinisherKit& k) {
        k.finisher->_groupsCount._enabled = c.enabled;
        k.finisher->_groupsCount._value = c.value;
    });
    kit.finisher->DoFinishJump(*kit.finish);
    EXPECT_EQ(kit.finisher->GroupCount(), c.groupCount);
    EXPECT_FLOAT_EQ(kit.finisher->GroupsInterval(), c.groupsInterval);
    // Depends on the crowd alone, 3 s / 12, so it is the same in each row of the table.
    EXPECT_FLOAT_EQ(kit.finisher->SegmentsInterval(), 0.25f);
}

// The duration is divided as a float while the crowd is divided as an integer: for 5 the pause is
// 3 / 5 = 0.6 s but a group has 2 segments. Zero and negative values give the same results as 1,
// and so does zero with groups switched off.
INSTANTIATE_TEST_SUITE_P(Table, FinisherGroupValue,
                         testing::Values(GroupValueCase{"four", true, 4, 3, 0.75f},
                                         GroupValueCase{"five", true, 5, 2, 0.6f},
                                         GroupValueCase{"one", true, 1, 12, 3.0f},
                                         GroupValueCase{"zero", true, 0, 12, 3.0f},
                                         GroupValueCase{"negative", true, -3, 12, 3.0f},
                                         GroupValueCase{"off_still_divides", false, 4, 3, 0.75f},
                                         GroupValueCase{"off_zero", false, 0, 12, 3.0f}));

TEST(PlayerFinisher, OneGroupOfAllSegmentsLeavesTogether) {
    FinisherKit kit;
    // The whole crowd is one group, so all 12 are out before the first frame, with a single
    // haptic.
    kit.StartCrowd(12, [](FinisherKit& k) { k.finisher->_groupsCount._value = 1; });
    kit.finisher->DoFinishJump(*kit.finish);
    EXPECT_EQ(kit.Released(), 12);
    EXPECT_EQ(kit.haptics->Played().size(), 1u);
}

// Released 1.5 s apart, the first lands after 1 s: the list empties before the second release,
// the truck leaves, and the second segment stays in the block with its leaping pose.
TEST(PlayerFinisher, WhenAPauseOutlastsAFlightTheTruckLeavesEarlyAndLaterSegmentsStay) {
    FinisherKit kit;
    // Two segments over 3 s leave 1.5 s between releases, longer than the flight of 1 s.
    kit.StartCrowd(2, [](FinisherKit& k) { k.finisher->_groupsCount._enabled = false; });
    kit.finisher->DoFinishJump(*kit.finish);
    kit.runtime.RunFrames(63);
    EXPECT_EQ(kit.Landed(), 1);
    EXPECT_FLOAT_EQ(kit.weights->TargetedWeight(), 0.5f);
    EXPECT_FALSE(kit.TruckStarted());
    // Finding the list empty sends the truck, whether or not segments are still waiting in the
    // block.
    kit.runtime.RunFrames(1);
    EXPECT_TRUE(kit.TruckStarted());

    kit.runtime.RunFrames(32);  // frame 96: 1.5 s
    // The second release still happens on time, 96 frames after the start, and puts an entry in
    // the list.
    EXPECT_EQ(kit.Jumping(), 1);
    EXPECT_FLOAT_EQ(kit.Jump(1), 1.0f);
    // Well beyond the length of a flight, to show that the entry is no longer advanced: progress
    // stays 0 and the cargo stays at one.
    kit.runtime.RunFrames(100);
    ExpectNear(kit.Segment(1).GetTransform().LocalPosition(), {-4, 0, -1});
    EXPECT_EQ(kit.Landed(), 1);
    EXPECT_FLOAT_EQ(kit.finisher->JumpingSegments()[0].progress, 0.0f);
    EXPECT_EQ(kit.Cargo(), 1);
}

TEST(PlayerFinisher, ACrowdWithNoSegmentsSendsTheTruckAtOnce) {
    FinisherKit kit;
    // The crowd keeps its count of 5 but shows no segments, and the finisher works with the
    // segments shown.
    kit.StartCrowd(5, [](FinisherKit& k) { k.settings.maxSegmentsVisualCount = 0; });
    kit.finisher->DoFinishJump(*kit.finish);
    EXPECT_EQ(kit.finisher->SegmentsCount(), 0);
    // The interval is set to 0 here; dividing the 3 s by no segments would give infinity.
    EXPECT_FLOAT_EQ(kit.finisher->SegmentsInterval(), 0.0f);
    // Already true when DoFinishJump returns, without a frame in between.
    EXPECT_TRUE(kit.TruckStarted());
    EXPECT_TRUE(kit.haptics->Played().empty());
}

TEST(PlayerFinisher, AFinishRunsOnce) {
    FinisherKit kit;
    kit.StartCrowd(8);
    kit.finisher->DoFinishJump(*kit.finish);
    kit.runtime.RunFrames(5);
    const float progress = kit.finisher->JumpingSegments()[0].progress;
    // The second call must change nothing: a restart would reset progress, add entries or play
    // another haptic. No frame runs in between, so progress can be compared directly.
    kit.finisher->DoFinishJump(*kit.finish);
    EXPECT_TRUE(kit.finisher->Started());
    // 8 segments in 4 groups make 2 per group.
    EXPECT_EQ(kit.Jumping(), 2);
    EXPECT_EQ(kit.haptics->Played().size(), 1u);
    EXPECT_FLOAT_EQ(kit.finisher->JumpingSegments()[0].progress, progress);
}

TEST(PlayerFinisher, TheCrowdTouchingTheFinishStartsTheFlight) {
    FinisherKit kit;
    kit.StartCrowd(20);
    // Goes through the player's contact handling instead of calling the finisher, so the way from
    // collider to flight is covered too.
    kit.player->HandleContact(*kit.finish->Owner().FindComponent<engine::Collider>());
    EXPECT_TRUE(kit.finisher->Started());
    EXPECT_EQ(kit.Jumping(), 5);
    // The jump itself must not change the player's count.
    EXPECT_EQ(kit.count.Value(), 20);
}

TEST(PlayerFinisher, AModelOfNeitherKindIsReportedAndStaysPut) {
    // The plain kit brings the fake model, which reports no segments and is no WomanController
    // either.
    player_kit::Kit kit;
    kit.BuildAndStart();
    auto sink = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(sink);
    auto& finishObject = engine::SceneObject::Create("finish");
    // No landing point, truck or gauge is set on this finish, so the model has to be rejected
    // before the finisher needs them.
    auto& finish = finishObject.Attach<game::FinishPlatform>();
    auto& finisher = *kit.root->FindComponent<game::PlayerFinisher>();
    finisher.DoFinishJump(finish);
    // The sink is registered with the global log, so it is taken out before the checks; otherwise
    // it would go on collecting in later tests.
    engine::Log::RemoveSink(sink);
    // A rejected model must not use up the single run of the finish.
    EXPECT_FALSE(finisher.Started());
    EXPECT_TRUE(sink->Contains(engine::LogLevel::Error,
                               "PlayerFinisher: the model \"model\" is neither a segment crowd "
                               "nor a single character"));
    EXPECT_FALSE(kit.body->IsMovedByCode());
}

// --- the single character

struct CharacterKit : FinisherKit {
    engine::PoseController& womanAnimation =
        runtime.Assets().Create<engine::PoseController>("woman");
    engine::Texture& texture = runtime.Assets().Create<engine::Texture>("skin", 2, 2);
    engine::Mesh& figure = runtime.Assets().Create<engine::Mesh>("woman");
    game::WomanController* woman = nullptr;

    CharacterKit() {
        // The two parameters the tests read back: the flight pose and the dance at the landing.
        womanAnimation.AddFloat("jump");
        womanAnimation.AddTrigger("dance");
        // Must come before the blend shape, which needs one offset per vertex and takes the number
        // from the filled mesh.
        engine::MeshShapes::Box(figure);
        figure.AddBlendShape("mass",
                             std::vector<Vector3>(figure.Positions().size(), Vector3(0.1f)));
    }

    void StartCharacter(const std::function<void(CharacterKit&)>& edit = {}) {
        {
            engine::BuildScope scope;
            Build();
            BuildFinish();
            auto& object = engine::SceneObject::Create("woman", &root->GetTransform());
            woman = &object.Attach<game::WomanController>();
            woman->_animator = object.Attach<engine::Animator>();
            woman->_animator->SetController(&womanAnimation);
            auto& renderer = object.Attach<engine::SkinnedMeshDrawer>();
            renderer.SetSharedMesh(&figure);
            renderer.SetMaterials({&material});
            woman->_renderer = renderer;
            woman->_textureSetter = object.Attach<tarnwick::Runtime::Other::PropertyBlockSetter>();
            woman->_skins.emplace_back(&texture);
            // Makes the character the selector's choice inside the scope, so the finisher gets it
            // as its model at the start.
            selector->_modelController = engine::Ref<game::PlayerModelControllerBase>(woman);
            finisher = root->FindComponent<game::PlayerFinisher>();
            root->GetTransform().SetPosition(kStart);
            // Otherwise the body would start to fall during the frame below, and the flight would
            // not begin at kStart.
            body->SetAffectedByGravity(false);
            if (edit) edit(*this);
        }
        runtime.RunFrames(1);
        haptics->Clear();
    }
    float Pose() const { return woman->_animator->GetFloat("jump"); }
};

TEST(PlayerFinisher, TheCharacterFliesThePathDancesAndTheTruckLeavesASecondAfterItLands) {
    CharacterKit kit;
    kit.StartCharacter();
    kit.finisher->DoFinishJump(*kit.finish);
    EXPECT_TRUE(kit.body->IsMovedByCode());
    EXPECT_FALSE(kit.baseCollider->Enabled());
    // As with the crowd, the model's own frame step is switched off for the flight.
    EXPECT_FALSE(kit.woman->Enabled());
    EXPECT_FLOAT_EQ(kit.Pose(), 1.0f - 2.0f / 64.0f);

    kit.runtime.RunFrames(31);  // progress 0.5
    // There is no block here, so the block place is zero and kStart is added back to get a world
    // position.
    ExpectNear(kit.root->GetTransform().Position(),
               kStart + FinisherKit::InFlight({0, 0, 0}, 0.5f));
    EXPECT_NEAR(kit.Pose(), 0.0f, kEps);

    // 1 + 31 + 33 = 65 steps. The position is held at the landing point although progress is above
    // 1, while the pose is not held and goes on to 1 - 2 × 65/64 = -1.03125.
    kit.runtime.RunFrames(33);  // frame 64: progress 65/64, past the end
    ExpectNear(kit.root->GetTransform().Position(), kLanding);
    EXPECT_FLOAT_EQ(kit.Pose(), 1.0f - 2.0f * 65.0f / 64.0f);
    EXPECT_EQ(kit.Cargo(), 0);
    EXPECT_FALSE(kit.woman->_animator->GetBool("dance"));

    // A character lands one frame after its progress has passed 1, so at frame 65; a crowd segment
    // lands in the very frame it reaches 1.
    kit.runtime.RunFrames(1);  // the loop sees it and lands
    EXPECT_EQ(kit.root->GetTransform().Parent(), &kit.truck->GetTransform());
    ExpectNear(kit.root->GetTransform().Position(), kLanding);
    // The character is the whole load, so the gauge goes to full in one go.
    EXPECT_FLOAT_EQ(kit.weights->TargetedWeight(), 1.0f);
    EXPECT_TRUE(kit.woman->_animator->GetBool("dance"));
    EXPECT_FALSE(kit.TruckStarted());

    // Frame 128 is 63 frames after the landing at frame 65; the second is complete with the next
    // one.
    kit.runtime.RunFrames(63);
    EXPECT_FALSE(kit.TruckStarted());
    kit.runtime.RunFrames(1);
    EXPECT_TRUE(kit.TruckStarted());
    EXPECT_TRUE(kit.haptics->Played().empty());
}

TEST(PlayerFinisher, AFasterJumpLandsSooner) {
    CharacterKit kit;
    // Speed 4 makes each step 4/64, a flight of a quarter of a second.
    kit.StartCharacter([](CharacterKit& k) { k.finisher->_finishJumpSpeed = 4.0f; });
    kit.finisher->DoFinishJump(*kit.finish);
    kit.runtime.RunFrames(15);  // progress 16 × 4/64 = 1: not past it yet
    // Progress of exactly 1 does not count as landed, as the character has to be past it.
    EXPECT_EQ(kit.Cargo(), 0);
    ExpectNear(kit.root->GetTransform().Position(), kLanding);
    // The first frame takes progress to 17/16, the second sees that and lands.
    kit.runtime.RunFrames(2);
    EXPECT_EQ(kit.Cargo(), 1);
}

// --- allocation

// Releases and flights move nothing but floats and list entries; only a landing, which hands a
// segment to the truck's child list, may allocate.
TEST(PlayerFinisher, ReleaseAndFlightFramesAllocateNothing) {
    FinisherKit kit;
    // Long flights with quick releases, one group every 0.25 s, so the measured frames contain the
    // remaining releases but no landing.
    kit.StartCrowd(40, [](FinisherKit& k) {
        k.finisher->_finishJumpSpeed = 0.25f;  // flights of 4 s
        k.finisher->_finishJumpStartDuration = 1.0f;
    });
    // The recording backend keeps its capacity through Clear.
    for (int i = 0; i < 8; ++i) engine::Haptics::Play(HapticKind::LightImpact);
    kit.haptics->Clear();
    kit.finisher->DoFinishJump(*kit.finish);
    // One frame runs before counting starts, so the measurement covers the steady part of the
    // flight.
    kit.runtime.RunFrames(1);
    const std::size_t before = alloccount::Allocations();
    // 1 + 1 + 240 = 242 steps of 1/256 give the first group a progress of 0.945, still short of
    // landing.
    kit.runtime.RunFrames(240);  // to 3.78 s: all released, none landed
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // Guards the measurement itself: with fewer in flight, the frames would not have covered the
    // releases in full.
    EXPECT_EQ(kit.Jumping(), 40);
    EXPECT_EQ(kit.haptics->Played().size(), 4u);
}

TEST(PlayerFinisher, TheCharactersFlightAllocatesNothing) {
    CharacterKit kit;
    kit.StartCharacter();
    kit.finisher->DoFinishJump(*kit.finish);
    // Taken after DoFinishJump, so what the start itself allocates is not counted.
    const std::size_t before = alloccount::Allocations();
    // Progress ends at 61/64, before the landing, which changes the truck's child list.
    kit.runtime.RunFrames(60);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
}

}  // namespace
