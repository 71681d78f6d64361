/*
 * Checks how a generator lays out its tower, which random numbers it draws, how it keeps a seed,
 * how a build spreads over frames and where it stops when a template or the tower's parent fails.
 * A test makes a Kit, changes its settings, asks for a generator and then runs frames; the tower
 * is built in those frames, so references can still be wired until then. Results come back through
 * the Recorder, whose data leads to the placed elements and the live random stream. Stream checks
 * replay the same draws on a second Random. Two tests at the end cover the Pillar by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Pillar.h"
#include "game/platforms/Layers.h"
#include "tests/game/level/LevelKit.h"

using level_kit::Kit;

namespace {

// Absolute slack for heights and scales. Angles pass through trigonometry and get a wider 1e-2 in
// the tests below.
constexpr float kTolerance = 1e-4f;

// Settings, followed by the layout they must give. The finish lies one interval below the last
// ring, at -(platforms + 1) * interval: ten rings 9 apart put it at -99.
struct LayoutCase {
    const char* name;
    std::int32_t platforms;
    float interval;
    std::int32_t perPlatform;
    std::int32_t top;
    std::int32_t bottom;
    bool twoSided;
    // Expected.
    float finishY;
    // Covers the drop to the finish plus both offsets: 99 + 20 + 20 = 139.
    float pillarLength;
    // The middle of a pillar that reaches from top above the start down to bottom below the
    // finish. With offsets 3 and 8 and the finish at -10 that is (3 - 18) / 2 = -7.5; equal
    // offsets cancel out and leave half of finishY.
    float pillarY;
    // Gates split the interval into perPlatform + 1 equal parts: 9 / 4 = 2.25 gives heights 2.25,
    // 4.5 and 6.75. A two-sided tower lists each height twice, once per side.
    std::vector<float> gateHeights;  // above each ring platform, in its own coordinates
    // Total over the whole tower: platforms * perPlatform, doubled when two-sided, so 10 * 3 * 2 =
    // 60.
    int gates;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class GeneratorLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(GeneratorLayout, PlacesEveryElementAtItsHeight) {
    const LayoutCase& c = GetParam();
    Kit kit;
    kit.settings.platfromsCount = c.platforms;
    kit.settings.platformsInterval = c.interval;
    kit.settings.multipliersPerPlatfrom = c.perPlatform;
    kit.settings.pillarTopOffset = c.top;
    kit.settings.pillarBottomOffset = c.bottom;
    kit.settings.twoSidedMultipliers = c.twoSided;
    // The seed decides the gate angles, which this test leaves unchecked; the heights and parents
    // below do not depend on it.
    auto& generator = kit.MakeGenerator(77);
    kit.runtime.RunFrames(1);

    auto& calls = Kit::RecorderOf(generator).calls;
    // Fatal, because the next line takes a reference to the first call. The size checks after it
    // protect the indexing in the loops in the same way.
    ASSERT_EQ(calls.size(), 1u);
    const game::GenerationData& data = calls[0];
    const auto& elements = *data.levelElements;
    ASSERT_EQ(data.platfroms->size(), static_cast<std::size_t>(c.platforms));
    ASSERT_EQ(data.multipliers->size(), static_cast<std::size_t>(c.gates));
    // The 2 counts the start and the finish: ten rings with 60 gates make 72 elements.
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(2 + c.platforms + c.gates));

    EXPECT_TRUE(elements.front()->HasModifier<game::StartPlatform>());
    EXPECT_NEAR(elements.front()->GetTransform().Position().y, 0.0f, kTolerance);
    EXPECT_NEAR(elements.back()->GetTransform().Position().y, c.finishY, kTolerance);
    // The finish hangs from the generator itself, while the rings hang from the level root
    // underneath it.
    EXPECT_EQ(elements.back()->GetTransform().Parent(), &generator.GetTransform());

    // Each ring platform is followed directly by its own gates.
    std::size_t at = 1;
    for (int p = 0; p < c.platforms; ++p) {
        game::PlatformBase& platform = *elements[at++];
        // The list of rings must refer to the same objects as the element list, in the same order,
        // so this compares identity and not just position.
        EXPECT_TRUE((*data.platfroms)[static_cast<std::size_t>(p)].Is(
            static_cast<game::Platform*>(&platform)));
        // The start stands at 0 and the first ring one interval below it, hence p + 1: with an
        // interval of 9 the rings run from -9 to -90.
        EXPECT_NEAR(platform.GetTransform().Position().y, -(p + 1) * c.interval, kTolerance);
        EXPECT_EQ(platform.GetTransform().Parent(), &data.levelRoot->GetTransform());
        std::vector<float> heights;
        // The gates of one ring: 60 / 10 = 6 in the default case, three heights with two sides.
        for (int g = 0; g < c.gates / std::max(c.platforms, 1); ++g) {
            game::PlatformBase& gate = *elements[at++];
            // Being a child of its ring, a gate has a local height that is measured from that
            // ring, as gateHeights expects.
            EXPECT_EQ(gate.GetTransform().Parent(), &platform.GetTransform());
            heights.push_back(gate.GetTransform().LocalPosition().y);
        }
        ASSERT_EQ(heights.size(), c.gateHeights.size());
        for (std::size_t h = 0; h < heights.size(); ++h)
            EXPECT_NEAR(heights[h], c.gateHeights[h], kTolerance) << "platform " << p;
    }

    engine::Transform& root = data.levelRoot->GetTransform();
    EXPECT_EQ(data.levelRoot->Name(), "level_parent");
    EXPECT_EQ(root.Parent(), &generator.GetTransform());
    game::Pillar* pillar = data.levelRoot->FindComponentInSubtree<game::Pillar>();
    ASSERT_NE(pillar, nullptr);
    EXPECT_NEAR(pillar->GetTransform().LocalScale().y, c.pillarLength, kTolerance);
    EXPECT_FLOAT_EQ(pillar->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NEAR(pillar->GetTransform().LocalPosition().y, c.pillarY, kTolerance);
}

// The zero cases are the edges: without rings the finish still sits one interval down, at -9, and
// without gate heights the rings stand alone. The last two cases have unequal offsets, so swapping
// top and bottom would show in pillarY.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorLayout,
    testing::Values(LayoutCase{"defaults",
                               10,
                               9,
                               3,
                               20,
                               20,
                               true,
                               -99,
                               139,
                               -49.5f,
                               {2.25f, 2.25f, 4.5f, 4.5f, 6.75f, 6.75f},
                               60},
                    LayoutCase{"zero_platforms", 0, 9, 3, 20, 20, true, -9, 49, -4.5f, {}, 0},
                    LayoutCase{"zero_gate_heights", 2, 9, 0, 20, 20, true, -27, 67, -13.5f, {}, 0},
                    LayoutCase{"one_sided", 3, 6, 2, 10, 4, false, -24, 38, -9, {2, 4}, 6},
                    LayoutCase{
                        "uneven_offsets", 1, 5, 1, 3, 8, true, -10, 21, -7.5f, {2.5f, 2.5f}, 2}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Replays the draws a generation should have made: one angle per gate height, in order.
std::vector<float> ExpectedAngles(std::int32_t seed, int heights, engine::Random& replay) {
    // Overwrites what the caller passed in and leaves it just past the last angle, so the caller
    // can compare the draw that follows.
    replay = engine::Random(seed);
    std::vector<float> angles;
    for (int i = 0; i < heights; ++i) angles.push_back(static_cast<float>(replay.Next(0, 360)));
    return angles;
}

// Turns the forward axis by the local rotation and reads the heading back with atan2, which yields
// -180 to 180. Negative headings move up by 360 to match the drawn angles: a gate turned by 270
// points along -x, reads as -90 and comes back as 270.
float YawOf(const engine::Transform& t) {
    const engine::Vector3 forward = t.LocalRotation() * engine::Vector3(0, 0, 1);
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    return degrees < 0 ? degrees + 360.0f : degrees;
}

TEST(LevelGenerator, DrawsOneAngleForEachGateHeightAndNothingElse) {
    Kit kit;
    auto& generator = kit.MakeGenerator(1234);
    kit.runtime.RunFrames(1);
    const game::GenerationData& data = Kit::RecorderOf(generator).calls.at(0);

    engine::Random replay(0);
    // Ten rings with three gate heights draw 30 angles although 60 gates stand, because the two
    // sides of a height share one draw.
    const std::vector<float> angles = ExpectedAngles(1234, 30, replay);
    const auto& gates = *data.multipliers;
    ASSERT_EQ(gates.size(), 60u);
    for (std::size_t h = 0; h < angles.size(); ++h) {
        EXPECT_NEAR(YawOf(gates[2 * h]->GetTransform()), angles[h], 1e-2f) << "height " << h;
        // Gates come in pairs, the second facing the opposite way. fmod brings the sum back under
        // 360: a drawn 300 becomes 480 and then 120.
        EXPECT_NEAR(YawOf(gates[2 * h + 1]->GetTransform()), std::fmod(angles[h] + 180.0f, 360.0f),
                    1e-2f);
    }
    // The generator handed on sits right after the last angle.
    EXPECT_EQ(data.random->Next(), replay.Next());
    EXPECT_EQ(data.seed, 1234);
    // Comes from the kit's level_number object, which starts at 1.
    EXPECT_EQ(data.levelNumber, 1);
}

TEST(LevelGenerator, TheSameSeedBuildsTheSameGatesAndLeavesTheSameSequence) {
    Kit kit;
    auto& first = kit.MakeGenerator(99);
    // Both generators use the same settings and build in the same frame, so a random stream shared
    // between them would make their gates differ.
    auto& second = kit.MakeGenerator(99);
    kit.runtime.RunFrames(1);
    const game::GenerationData& a = Kit::RecorderOf(first).calls.at(0);
    const game::GenerationData& b = Kit::RecorderOf(second).calls.at(0);
    ASSERT_EQ(a.multipliers->size(), b.multipliers->size());
    for (std::size_t i = 0; i < a.multipliers->size(); ++i)
        EXPECT_EQ((*a.multipliers)[i]->GetTransform().LocalRotation(),
                  (*b.multipliers)[i]->GetTransform().LocalRotation());
    // Compares the position in the stream as well: one extra draw in either build would shift its
    // next number.
    EXPECT_EQ(a.random->Next(), b.random->Next());
}

TEST(LevelGenerator, ZeroPlatformsDrawNothing) {
    Kit kit;
    kit.settings.platfromsCount = 0;
    auto& generator = kit.MakeGenerator(5);
    kit.runtime.RunFrames(1);
    // A new Random with this seed stands before its first draw, so equal numbers mean that the
    // build took none.
    engine::Random fresh(5);
    EXPECT_EQ(Kit::RecorderOf(generator).calls.at(0).random->Next(), fresh.Next());
}

TEST(LevelGenerator, ASeedOfZeroIsReplacedByTheTickCountAndKept) {
    Kit kit;
    auto& seed = kit.runtime.Assets().Create<tarnwick::Runtime::IntObject>("seed");
    auto& generator = kit.MakeGenerator(0);
    // Swaps the constant seed for a reference to an asset, which gives the generator a place to
    // write the seed it picks. This has to happen before the frame that reads it.
    generator._seed = tarnwick::Runtime::VariableRef<std::int32_t>::Of(seed);
    kit.runtime.RunFrames(1);
    const std::int32_t drawn = Kit::RecorderOf(generator).calls.at(0).seed;
    EXPECT_NE(seed.Value(), 0);
    // The seed handed on with the tower and the one written back to the asset must agree, or the
    // tower could not be built again from the asset.
    EXPECT_EQ(drawn, seed.Value());

    // The kept seed rebuilds the same tower until it is reset.
    generator.Generate();
    EXPECT_EQ(Kit::RecorderOf(generator).calls.at(1).seed, drawn);
    // Zero marks a seed that is still to be picked, so writing it back lets a later build choose a
    // new one.
    generator.ResetSeed();
    EXPECT_EQ(seed.Value(), 0);
}

TEST(LevelGenerator, AReadOnlyZeroSeedSeedsWithZero) {
    Kit kit;
    auto& seed = kit.runtime.Assets().Create<tarnwick::Runtime::IntObject>("seed");
    // The asset refuses the replacement seed, so the build goes on with the 0 it can still read.
    // That refused write accounts for the single error line expected below.
    seed._readonly = true;
    auto& generator = kit.MakeGenerator(0);
    generator._seed = tarnwick::Runtime::VariableRef<std::int32_t>::Of(seed);
    engine::ScopedLogCapture log;
    kit.runtime.RunFrames(1);
    EXPECT_EQ(Kit::RecorderOf(generator).calls.at(0).seed, 0);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
    engine::Random replay(0);
    // The returned angles are not needed; the call moves replay past the 30 draws of a default
    // tower.
    ExpectedAngles(0, 30, replay);
    EXPECT_EQ(Kit::RecorderOf(generator).calls.at(0).random->Next(), replay.Next());
}

TEST(LevelGenerator, AsyncGrowsOneGateHeightAFrameAndFlagsTheEnd) {
    Kit kit;
    kit.settings.platfromsCount = 2;
    kit.settings.multipliersPerPlatfrom = 3;
    auto& generated = kit.runtime.Assets().Create<tarnwick::Runtime::BoolObject>("generated");
    // Starts as true, so the false seen after the first frame shows that the build clears the
    // flag.
    generated._value = true;
    auto& generator = kit.MakeGenerator(3, true);
    generator._levelGenerated = tarnwick::Runtime::VariableRef<bool>::Of(generated);

    std::vector<std::size_t> gatesPerFrame;
    std::vector<bool> flags;
    auto& recorder = Kit::RecorderOf(generator);
    int framesUntilDone = 0;
    // Ends at the frame in which the recorder is called; the limit of 12 keeps a build that hangs
    // from looping forever.
    for (int frame = 1; frame <= 12 && recorder.calls.empty(); ++frame) {
        kit.runtime.RunFrames(1);
        flags.push_back(generated.Value());
        framesUntilDone = frame;
        std::vector<game::Multiplier*> gates;
        // Counts the gates standing in the scene, since the recorder receives nothing until the
        // build is over.
        generator.Owner().FindComponentsInSubtree(gates);
        gatesPerFrame.push_back(gates.size());
    }
    // One frame per gate height, then one after each platform's gates.
    EXPECT_EQ(gatesPerFrame, (std::vector<std::size_t>{2, 4, 6, 6, 8, 10, 12, 12, 12}));
    // Two rings take 2 * (3 + 1) = 8 frames. The ninth raises the flag and calls the recorder.
    EXPECT_EQ(framesUntilDone, 9);
    EXPECT_EQ(flags,
              (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST(LevelGenerator, WithoutAsyncTheWholeTowerStandsWhenGenerateReturns) {
    Kit kit;
    auto& generator = kit.MakeGenerator(8, false);
    // One frame has to be enough for 60 gates, where an async build would have placed the first
    // two.
    kit.runtime.RunFrames(1);
    std::vector<game::Multiplier*> gates;
    generator.Owner().FindComponentsInSubtree(gates);
    EXPECT_EQ(gates.size(), 60u);
    EXPECT_EQ(Kit::RecorderOf(generator).calls.size(), 1u);
}

TEST(LevelGenerator, PostProcessorsRunInBindingOrderAndAGoneOneIsNotCalled) {
    Kit kit;
    auto& generator = kit.MakeGenerator(8);
    level_kit::Recorder* second = nullptr;
    level_kit::Recorder* third = nullptr;
    {
        // The scope inside MakeGenerator has already closed, so the extra recorders get one of
        // their own. They are attached after the kit's recorder and before the first frame.
        engine::BuildScope scope;
        second = &generator.Owner().Attach<level_kit::Recorder>();
        third = &generator.Owner().Attach<level_kit::Recorder>();
    }
    // Its calls cannot be read once it is gone, so the test looks at the other two recorders and
    // at the number of bindings.
    engine::Destroy(second);
    kit.runtime.RunFrames(1);
    EXPECT_EQ(Kit::RecorderOf(generator).calls.size(), 1u);
    EXPECT_EQ(third->calls.size(), 1u);
    // Three recorders were attached; the destroyed one must not hold a binding.
    EXPECT_EQ(generator.onGeneration.Count(), 2);
}

// The tower's parent goes while the tower is still growing: the build stops where it is, says so
// once and touches nothing it placed before.
TEST(LevelGenerator, AnAsyncBuildStopsWhenItsParentIsDestroyed) {
    Kit kit;
    kit.settings.platfromsCount = 3;
    auto& generated = kit.runtime.Assets().Create<tarnwick::Runtime::BoolObject>("generated");
    auto& generator = kit.MakeGenerator(5, true);
    generator._levelGenerated = tarnwick::Runtime::VariableRef<bool>::Of(generated);
    // Two frames place two of the first ring's three gate heights, which leaves the build in the
    // middle of a platform.
    kit.runtime.RunFrames(2);
    engine::Transform* parent = generator.GetTransform().Find("level_parent");
    ASSERT_NE(parent, nullptr);
    engine::ScopedLogCapture log;
    engine::Destroy(parent->Owner());
    // A full build of three rings takes 3 * (3 + 1) + 1 = 13 frames. With the 2 before, 14 have
    // passed, so a build that carried on would have reached its end.
    kit.runtime.RunFrames(12);

    EXPECT_TRUE(Kit::RecorderOf(generator).calls.empty());
    EXPECT_FALSE(generated.Value());
    // Rules out a finish platform too, as that would hang from the generator and not from the lost
    // parent.
    EXPECT_EQ(generator.GetTransform().ChildCount(), 0);
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"LevelGenerator on \"generator\": level_parent was "
                                        "destroyed, so the tower stays unfinished"}));
}

// One way to break the settings and the exact error line it must cause. The lambdas in the cases
// capture nothing, which lets them convert to a plain function pointer.
struct WrongTemplateCase {
    const char* name;
    void (*wire)(game::GenerationSettings&);
    const char* line;
};

void PrintTo(const WrongTemplateCase& c, std::ostream* os) {
    *os << c.name;
}

class WrongTemplate : public testing::TestWithParam<WrongTemplateCase> {};

// An element template that cannot stand for an element is an error line that names it; the
// build ends there instead of placing something it cannot list.
TEST_P(WrongTemplate, StopsTheBuildWithALineNamingTheTemplate) {
    Kit kit;
    GetParam().wire(kit.settings);
    engine::ScopedLogCapture log;
    auto& generator = kit.MakeGenerator(5);
    kit.runtime.RunFrames(1);
    // Post-processors must not receive a tower that is only partly built.
    EXPECT_TRUE(Kit::RecorderOf(generator).calls.empty());
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), (std::vector<std::string>{GetParam().line}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTemplate,
    testing::Values(
        WrongTemplateCase{"start_without_platform",
                          [](game::GenerationSettings& s) {
                              // Leaves out the Platform that the kit's template puts beside
                              // StartPlatform. The element list takes platforms, and a
                              // StartPlatform alone offers none.
                              s.startPlatform = {
                                  "start", [](engine::SceneObject& root) -> game::StartPlatform& {
                                      return root.Attach<game::StartPlatform>();
                                  }};
                          },
                          "LevelGenerator on \"generator\": template \"start\" stands for no "
                          "platform, so the tower stays unfinished"},
        WrongTemplateCase{"empty_ring", [](game::GenerationSettings& s) { s.platform = {}; },
                          "LevelGenerator on \"generator\": the ring platform template is "
                          "empty, so the tower stays unfinished"},
        WrongTemplateCase{"empty_gate", [](game::GenerationSettings& s) { s.multiplier = {}; },
                          "LevelGenerator on \"generator\": the gate template is empty, so "
                          "the tower stays unfinished"},
        WrongTemplateCase{"finish_without_platform",
                          [](game::GenerationSettings& s) {
                              // A StartPlatform can be returned as an IPlatform, so this compiles;
                              // that no platform stands behind it comes out when the tower is
                              // built.
                              s.finishPlatform = {
                                  "finish", [](engine::SceneObject& root) -> game::IPlatform& {
                                      return root.Attach<game::StartPlatform>();
                                  }};
                          },
                          "LevelGenerator on \"generator\": template \"finish\" stands for "
                          "no platform, so the tower stays unfinished"}),
    [](const testing::TestParamInfo<WrongTemplateCase>& info) {
        // GoogleTest wants these names unique and made of letters, digits and underscores, which
        // the case names keep to.
        return std::string(info.param.name);
    });

TEST(Pillar, StretchesOnlyItsOwnHeight) {
    engine::Runtime runtime;
    auto& pillar = engine::SceneObject::Create("pillar").Attach<game::Pillar>();
    // The new height is length * _yLengthMult = 10 * 0.5 = 5. It replaces the old scale of 3
    // instead of multiplying it, while x and z keep 2 and 4.
    pillar._yLengthMult = 0.5f;
    pillar.GetTransform().SetLocalScale({2, 3, 4});
    pillar.SetLength(10);
    EXPECT_EQ(pillar.GetTransform().LocalScale(), engine::Vector3(2, 5, 4));
}

// Debris lands on the pillar; the player's triggers pass it by.
TEST(Pillar, StandsOnTheTowersLayer) {
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    auto& pillar = engine::SceneObject::Create("pillar").Attach<game::Pillar>();
    // The layer comes with attaching the component; no other call is made before this check.
    EXPECT_EQ(pillar.Owner().Layer(), game::Layers::kTower);
    EXPECT_FALSE(engine::Physics::LayersCollide(game::Layers::kTower, game::Layers::kPlayer));
    EXPECT_TRUE(engine::Physics::LayersCollide(game::Layers::kTower, game::Layers::kDebris));
}

}  // namespace
