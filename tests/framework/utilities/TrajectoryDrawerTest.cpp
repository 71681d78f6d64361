/*
 * Checks the arc TrajectoryDrawer predicts for a body pushed by a force, and how that arc reaches
 * a line, a pool of dots or the gizmos preview. The fixture fixes gravity, physics step, force and
 * start position, so expected points can be worked out by hand. CalculateTrajectory fills Points;
 * UpdateTrajcetory does the same and then hands the points to the output chosen by m_renderType.
 * The drawer makes its dot pool before its first frame, so the constructor ends with a short step,
 * and a drawer that has not been stepped has no pool.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineDrawer.h"
#include "framework/utilities/TrajectoryDrawer.h"
#include "tools/alloccount/AllocationCounter.h"

using engine::SceneObject;
using engine::Vector3;
using tarnwick::Runtime::Utilities::TrajectoryDrawer;

namespace {

constexpr float kTolerance = 1e-6f;

// With a force of 10, a step of 0.02 s and the body's mass left as it is, the starting speed is 10
// * 0.02 = 0.2 upward. Under gravity of 10 the body is back at its start height after 2 * 0.2 / 10
// = 0.04 s, and four points divide that into 0.01 s intervals.
class TrajectoryDrawerTest : public testing::Test {
protected:
    TrajectoryDrawerTest() {
        runtime.SetPhysicsStepSeconds(0.02f);
        world.SetGravity({0.0f, -10.0f, 0.0f});
        // Not added to the runtime: the body stays where it is.
        body.SetAffectedByGravity(false);
        drawer.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        drawer.m_renderer = &line;
        // A dot is a bare object whose transform is the pooled part, so a test can read its place
        // directly.
        drawer.m_pointTemplate = engine::Template<engine::Transform>(
            "dot", [](SceneObject& root) -> engine::Transform& { return root.GetTransform(); });
        drawer.m_pointsCount = 4;
        drawer.force = {0.0f, 10.0f, 0.0f};
        runtime.Step(0.001f);  // the drawer makes its pool before its first frame
    }

    std::vector<Vector3> LinePoints() const {
        std::vector<Vector3> out;
        for (int i = 0; i < line.PointCount(); ++i) out.push_back(line.GetPosition(i));
        return out;
    }
    // Reads the pool in its own order, which is not the order along the arc: dots wait with the
    // last laid first.
    std::vector<Vector3> DotPlaces() const {
        std::vector<Vector3> out;
        for (const auto& dot : drawer.Dots()->AllItems()) out.push_back(dot->Position());
        return out;
    }
    // Sizes are compared first because the loop indexes both lists. The assertion leaves only this
    // helper, so the calling test carries on after a mismatch.
    static void ExpectNear(const std::vector<Vector3>& actual,
                           const std::vector<Vector3>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, kTolerance) << "point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, kTolerance) << "point " << i;
            EXPECT_NEAR(actual[i].z, expected[i].z, kTolerance) << "point " << i;
        }
    }

    // Declared first because the members below create scene objects in their initialisers, and
    // members are built in order of declaration and destroyed in reverse.
    engine::Runtime runtime;
    engine::PhysicsWorld world;
    engine::Rigidbody& body = SceneObject::Create("body").Attach<engine::Rigidbody>();
    engine::LineDrawer& line = SceneObject::Create("line").Attach<engine::LineDrawer>();
    TrajectoryDrawer& drawer = SceneObject::Create("drawer").Attach<TrajectoryDrawer>();
};

// v = (0, 0.2, 0), 0.04 s back to the start height, points 0.01 s apart.
const std::vector<Vector3> kUpwardArc{
    {1.0f, 2.0f, 3.0f}, {1.0f, 2.0015f, 3.0f}, {1.0f, 2.002f, 3.0f}, {1.0f, 2.0015f, 3.0f}};

// The fresh drawer has not been through a frame, so its pool is still null. The fixture's drawer
// has one with room for 200 dots, but none is made until dots are laid.
TEST_F(TrajectoryDrawerTest, DefaultsAreThoseOfAFreshDrawer) {
    const TrajectoryDrawer& fresh = SceneObject::Create("fresh").Attach<TrajectoryDrawer>();
    EXPECT_EQ(fresh.m_pointsCount, 20);
    EXPECT_EQ(fresh.force, Vector3(0.0f));
    EXPECT_EQ(fresh.m_renderType, TrajectoryDrawer::RenderType::Line);
    EXPECT_FALSE(fresh.m_useForwardForce);
    EXPECT_EQ(fresh.m_forwardForce, 0.0f);
    EXPECT_EQ(fresh.m_upMod, 0.0f);
    EXPECT_EQ(fresh.m_gizmosColor, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(fresh.m_updatePostion);
    EXPECT_TRUE(fresh.draw);
    EXPECT_TRUE(fresh.Points().empty());
    EXPECT_EQ(fresh.Dots(), nullptr);
    ASSERT_NE(drawer.Dots(), nullptr);
    EXPECT_EQ(drawer.Dots()->Size(), 200);
    EXPECT_EQ(drawer.Dots()->TotalCount(), 0);
}

// The fourth point lies at 0.03 s, not at the 0.04 s of the return: the flight time is divided by
// the count, not by the count less one. At 0.01 s the height is 2 + 0.2 * 0.01 - 5 * 0.0001 =
// 2.0015.
TEST_F(TrajectoryDrawerTest, PointsAreEvenlySpacedInTimeUntilJustShortOfTheReturn) {
    drawer.CalculateTrajectory(body);
    ExpectNear(drawer.Points(), kUpwardArc);
}

// Each component of the speed is force * step / mass, so 20 * 0.02 / 2 = 0.2 upward. Halving the
// step halves the speed and with it the flight time, so the points are then 0.005 s apart.
TEST_F(TrajectoryDrawerTest, TheForceIsDividedByTheMassAndActsForOnePhysicsStep) {
    body.SetMass(2.0f);
    drawer.force = {10.0f, 20.0f, -10.0f};  // v = (0.1, 0.2, -0.1)
    drawer.CalculateTrajectory(body);
    ExpectNear(drawer.Points(), {{1.0f, 2.0f, 3.0f},
                                 {1.001f, 2.0015f, 2.999f},
                                 {1.002f, 2.002f, 2.998f},
                                 {1.003f, 2.0015f, 2.997f}});
    runtime.SetPhysicsStepSeconds(
        0.01f);  // half the push: v = (0.05, 0.1, -0.05), 0.02 s of flight
    drawer.CalculateTrajectory(body);
    ExpectNear(drawer.Points(), {{1.0f, 2.0f, 3.0f},
                                 {1.00025f, 2.000375f, 2.99975f},
                                 {1.0005f, 2.0005f, 2.9995f},
                                 {1.00075f, 2.000375f, 2.99925f}});
}

// The first update fills the line so that the second can be seen to clear it. Gravity along z
// alone never brings the body back to its start height, so there is no flight time to divide and
// the result is empty.
TEST_F(TrajectoryDrawerTest, NoPointsWithoutACountOrWithoutVerticalGravity) {
    drawer.UpdateTrajcetory(body);
    ASSERT_EQ(line.PointCount(), 4);
    drawer.m_pointsCount = 0;
    drawer.UpdateTrajcetory(body);
    EXPECT_TRUE(drawer.Points().empty());
    EXPECT_EQ(line.PointCount(), 0);
    drawer.m_pointsCount = -3;
    EXPECT_TRUE(drawer.CalculateTrajectory(body).empty());

    drawer.m_pointsCount = 4;
    world.SetGravity({0.0f, 0.0f, -10.0f});
    EXPECT_TRUE(drawer.CalculateTrajectory(body).empty());
}

// Freezing stores the current position and clears m_updatePostion, so later moves of the drawer do
// not shift the arc. Setting the flag again makes the next calculation start from the drawer's
// present place.
TEST_F(TrajectoryDrawerTest, AFrozenStartStaysWhereTheDrawerWas) {
    drawer.FreezeStartPosition();
    EXPECT_FALSE(drawer.m_updatePostion);
    EXPECT_EQ(drawer.m_rememberedPosition, Vector3(1.0f, 2.0f, 3.0f));
    drawer.GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    drawer.CalculateTrajectory(body);
    ExpectNear(drawer.Points(), kUpwardArc);

    drawer.m_updatePostion = true;
    drawer.CalculateTrajectory(body);
    EXPECT_EQ(drawer.Points()[0], Vector3(-4.0f, 0.0f, 0.0f));
}

TEST_F(TrajectoryDrawerTest, ALineTakesThePointsInOrder) {
    drawer.UpdateTrajcetory(body);
    ExpectNear(LinePoints(), kUpwardArc);
    EXPECT_EQ(drawer.Dots()->TotalCount(), 0);
}

// After each update the dots are already back in the pool but stay active and in place, so they
// remain visible and can be taken again next time. That is why there are no items out of the pool
// although four dots are shown.
TEST_F(TrajectoryDrawerTest, DotsStayWhereTheyWereLaidAndAreReusedFirstToLast) {
    drawer.m_renderType = TrajectoryDrawer::RenderType::Dotted;
    drawer.UpdateTrajcetory(body);
    auto& dots = *drawer.Dots();
    ASSERT_EQ(dots.TotalCount(), 4);
    EXPECT_TRUE(dots.OutOfPoolItems().empty());
    std::vector<engine::Transform*> first;
    for (const auto& dot : dots.Items()) {
        EXPECT_TRUE(dot->Owner().ActiveSelf());
        first.push_back(dot.Get());
    }
    // Waiting last-laid first: the next update takes them in the order they were laid.
    ExpectNear(DotPlaces(), {kUpwardArc[3], kUpwardArc[2], kUpwardArc[1], kUpwardArc[0]});
    EXPECT_EQ(line.PointCount(), 0);

    // Two points over 0.04 s lie 0.02 s apart, at the start and at the top of the arc. first[3]
    // was laid first, so it takes the start again and first[2] takes the top.
    drawer.m_pointsCount = 2;  // v = (0, 0.2, 0): points at 0 and 0.02 s
    drawer.UpdateTrajcetory(body);
    EXPECT_EQ(dots.TotalCount(), 4);
    // The first two dots moved; the other two kept their old places.
    EXPECT_EQ(dots.Items()[2].Get(), first[2]);
    EXPECT_EQ(dots.Items()[3].Get(), first[3]);
    ExpectNear(
        {first[3]->Position(), first[2]->Position(), first[1]->Position(), first[0]->Position()},
        {kUpwardArc[0], kUpwardArc[2], kUpwardArc[2], kUpwardArc[3]});

    // In dotted mode ending switches off both the dots and the line; starting again turns the line
    // back on.
    drawer.EndTrajectory();
    for (const auto& dot : dots.AllItems()) EXPECT_FALSE(dot->Owner().ActiveSelf());
    EXPECT_FALSE(line.Enabled());
    drawer.StartTrajcetory();
    EXPECT_TRUE(line.Enabled());
}

// The render type at the time of the call decides what is ended, so dots laid before a switch to
// Line stay active.
TEST_F(TrajectoryDrawerTest, EndingALineLeavesTheDotsAlone) {
    drawer.m_renderType = TrajectoryDrawer::RenderType::Dotted;
    drawer.UpdateTrajcetory(body);
    drawer.m_renderType = TrajectoryDrawer::RenderType::Line;
    drawer.EndTrajectory();
    EXPECT_FALSE(line.Enabled());
    for (const auto& dot : drawer.Dots()->AllItems()) EXPECT_TRUE(dot->Owner().ActiveSelf());
}

// The force is raised fourfold so that a recalculation would show. With draw off the stored points
// stay as they were too, and switching to Dotted makes no dots.
TEST_F(TrajectoryDrawerTest, NotDrawingLeavesLineAndDotsAsTheyWere) {
    drawer.UpdateTrajcetory(body);
    drawer.draw = false;
    drawer.force = {0.0f, 40.0f, 0.0f};
    drawer.UpdateTrajcetory(body);
    ExpectNear(drawer.Points(), kUpwardArc);
    ExpectNear(LinePoints(), kUpwardArc);
    drawer.m_renderType = TrajectoryDrawer::RenderType::Dotted;
    drawer.UpdateTrajcetory(body);
    EXPECT_EQ(drawer.Dots()->TotalCount(), 0);
}

// The settings give ((0, 0, 1) + 0.5 * (0, 1, 0)) * 10 = (0, 5, 10), and the turn by 90 degrees
// about y carries the z part onto x, giving (10, 5, 0).
TEST_F(TrajectoryDrawerTest, TheGizmosPreviewDerivesItsForceFromTheForwardSettings) {
    drawer.m_renderType = TrajectoryDrawer::RenderType::Gizmos;
    drawer.m_body = &body;
    drawer.m_useForwardForce = true;
    drawer.m_forwardForce = 10.0f;
    drawer.m_upMod = 0.5f;
    drawer.m_forwardRotationOffset = {0.0f, 90.0f, 0.0f};
    drawer.OnGizmosDraw();
    // Forward (0, 0, 1) plus half of up, ten times, turned a quarter about up.
    EXPECT_NEAR(drawer.force.x, 10.0f, 1e-5f);
    EXPECT_NEAR(drawer.force.y, 5.0f, 1e-5f);
    EXPECT_NEAR(drawer.force.z, 0.0f, 1e-5f);
    EXPECT_EQ(drawer.Points().size(), 4u);

    // Only for the gizmos type, with a body, while drawing.
    drawer.force = {};
    drawer.m_renderType = TrajectoryDrawer::RenderType::Dotted;
    drawer.OnGizmosDraw();
    drawer.m_renderType = TrajectoryDrawer::RenderType::Gizmos;
    drawer.draw = false;
    drawer.OnGizmosDraw();
    drawer.draw = true;
    drawer.m_body = nullptr;
    drawer.OnGizmosDraw();
    // The force was reset to zero before three calls that each break one condition, so a value
    // still at zero shows that none of them got as far as deriving it.
    EXPECT_EQ(drawer.force, Vector3(0.0f));
}

TEST_F(TrajectoryDrawerTest, TheDotsGoWithTheDrawer) {
    drawer.m_renderType = TrajectoryDrawer::RenderType::Dotted;
    drawer.UpdateTrajcetory(body);
    // References are kept instead of pointers because they can still be tested once their objects
    // are gone.
    std::vector<engine::Ref<SceneObject>> dots;
    for (const auto& dot : drawer.Dots()->AllItems()) dots.emplace_back(dot->Owner());
    ASSERT_EQ(dots.size(), 4u);
    engine::Destroy(drawer.Owner());
    runtime.Step(0.001f);
    for (const auto& dot : dots) EXPECT_FALSE(dot);
}

// The first update of each type may allocate buffers or dots and so comes before the baseline.
// Changing force.x gives new points each time while their number stays at 20, so the loop measures
// real updates.
TEST_F(TrajectoryDrawerTest, SteadyUpdatesDoNotAllocate) {
    drawer.m_pointsCount = 20;
    for (auto type : {TrajectoryDrawer::RenderType::Line, TrajectoryDrawer::RenderType::Dotted}) {
        drawer.m_renderType = type;
        drawer.UpdateTrajcetory(body);
        const std::size_t before = alloccount::Allocations();
        for (int i = 0; i < 50; ++i) {
            drawer.force.x = static_cast<float>(i);
            drawer.UpdateTrajcetory(body);
        }
        EXPECT_EQ(alloccount::Allocations() - before, 0u);
    }
}

}  // namespace
