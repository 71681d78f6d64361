/*
 * Tests the utility helpers family by family: number, vector, rotation and colour formulas, random
 * draws, collections, type look-ups by name, scene objects, physics moves, grids, screen-point
 * rays and animation. Tables of cases cover the formulas with many edge values, and a scripted
 * generator stands in for the random source where the exact draws matter. Tests that build scene
 * objects create an engine::Runtime first and advance it by hand with fixed steps. The type tests
 * write to one shared registry, so what they register stays there for later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/utilities/AnimatorExt.h"
#include "framework/utilities/BoundsExt.h"
#include "framework/utilities/CameraExt.h"
#include "framework/utilities/CollectionExt.h"
#include "framework/utilities/ColorExt.h"
#include "framework/utilities/ComponentExt.h"
#include "framework/utilities/FixedFormat.h"
#include "framework/utilities/GraphicExt.h"
#include "framework/utilities/IntegerExt.h"
#include "framework/utilities/LayerMaskExt.h"
#include "framework/utilities/LayoutGroupExt.h"
#include "framework/utilities/ObjectExt.h"
#include "framework/utilities/QuaternionExt.h"
#include "framework/utilities/RandomExt.h"
#include "framework/utilities/RigidbodyExt.h"
#include "framework/utilities/SceneObjectExt.h"
#include "framework/utilities/SingleExt.h"
#include "framework/utilities/StringExt.h"
#include "framework/utilities/TransformExt.h"
#include "framework/utilities/TypeExt.h"
#include "framework/utilities/VectorExt.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace tarnwick::Extensions;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A generator that answers from a script, to pin down what the helpers draw.
struct ScriptedGenerator {
    // With no script, each integer draw answers 0.
    ScriptedGenerator() = default;
    explicit ScriptedGenerator(std::vector<std::int32_t> scripted) : answers(std::move(scripted)) {}
    // Raw results, handed out in order. They are not reduced to the bound asked for, so a script
    // has to stay within it.
    std::vector<std::int32_t> answers;
    std::vector<std::int32_t> bounds;  // what each Next(n) call asked for
    std::size_t next = 0;
    // When the script runs out the answer is 0, so a test needs to list only the draws it cares
    // about.
    std::int32_t Draw() { return next < answers.size() ? answers[next++] : 0; }
    std::int32_t Next() { return Draw(); }
    std::int32_t Next(std::int32_t n) {
        bounds.push_back(n);
        return Draw();
    }
    // Records the width of the range and treats the scripted answer as an offset from min:
    // Next(10, 15) with answer 2 records 5 and gives 12.
    std::int32_t Next(std::int32_t min, std::int32_t max) {
        bounds.push_back(max - min);
        return min + Draw();
    }
    // A fixed middle value makes the result of a float range predictable: between 2 and 4 it gives
    // 3.
    double NextDouble() { return 0.5; }
};

// --- formulas

TEST(VectorExtTest, ParabolaIsTheBezierThroughItsControlPoint) {
    // The middle point pulls the curve without lying on it: at 0.5 the result is a quarter of each
    // end plus half of (1, 2, 0), which is (1, 1, 0).
    const Vector3 start(0, 0, 0), highest(1, 2, 0), end(2, 0, 0);
    EXPECT_EQ(VectorExt::Parabola(start, highest, end, 0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(VectorExt::Parabola(start, highest, end, 1.5f), end);
    EXPECT_EQ(VectorExt::Parabola(start, highest, end, -1.0f), start);
    // Unclamped, 1.5 runs on past the end: the weights are 0.25, -1.5 and 2.25, so x = -1.5 + 4.5
    // = 3 and y = -3.
    EXPECT_EQ(VectorExt::ParabolaUclamped(start, highest, end, 1.5f), Vector3(3, -3, 0));
}

// The value is read on the scale oldMin to oldMax and moved to the scale ratioMin to ratioMax.
struct RatioCase {
    float value, ratioMin, ratioMax, oldMin, oldMax, expected;
};

class ToRatioTest : public testing::TestWithParam<RatioCase> {};

TEST_P(ToRatioTest, MapsAndClamps) {
    const RatioCase& c = GetParam();
    const float r = SingleExt::ToRatio(c.value, c.ratioMin, c.ratioMax, c.oldMin, c.oldMax);
    // NaN equals nothing, itself included, so it needs its own check.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(r)) << r;
    else
        EXPECT_FLOAT_EQ(r, c.expected);
}

// On the scale 10 to 20, 15 lies halfway and becomes 3 between 2 and 4. Turning either range round
// does not mirror the result, it gives 0 here. An old range of no width divides 0 by 0 and gives
// NaN, while a NaN lower limit still gives 0 for the value 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToRatioTest,
    testing::Values(RatioCase{50, 0, 1, 0, 200, 0.25f}, RatioCase{250, 0, 1, 0, 200, 1.0f},
                    RatioCase{-5, 0, 1, 0, 200, 0.0f}, RatioCase{5, 0, 1, 10, 0, 0.0f},
                    RatioCase{5, 1, 0, 0, 10, 0.0f}, RatioCase{3, 0, 1, 3, 3, kNaN},
                    RatioCase{10, 2, 4, 10, 20, 2.0f}, RatioCase{15, 2, 4, 10, 20, 3.0f},
                    RatioCase{5, 0, 1, kNaN, 10, 0.0f}, RatioCase{kNaN, 0, 1, 0, 10, kNaN}));

TEST(SingleExtTest, SmallHelpers) {
    EXPECT_FLOAT_EQ(SingleExt::To01Ratio(50, 0, 200), 0.25f);
    EXPECT_FLOAT_EQ(SingleExt::Root(8, 3), 2.0f);
    // A root of degree 0 has no meaning, so the value comes back unchanged.
    EXPECT_FLOAT_EQ(SingleExt::Root(8, 0), 8.0f);
    // Both points are equally far from 0 and the second wins. CloserToA agrees below by answering
    // false on the same tie.
    EXPECT_EQ(SingleExt::ClosestPoint(0, -1, 1), 1.0f);
    EXPECT_EQ(SingleExt::ClosestPoint(0, -0.5f, 1), -0.5f);
    EXPECT_FALSE(SingleExt::CloserToA(0, -1, 1));
    EXPECT_TRUE(SingleExt::InRange(0, 0, 1));
    // The upper limit is outside the range, the lower one inside.
    EXPECT_FALSE(SingleExt::InRange(1, 0, 1));
    // NaN passes through the clamp and is not turned into a limit.
    EXPECT_TRUE(std::isnan(SingleExt::ClampNoRef(kNaN, 0, 1)));
    float x = 7;
    // The forms without NoRef in their name also change their argument, so both the result and the
    // variable are checked.
    EXPECT_EQ(SingleExt::Clamp01(x), 1.0f);
    EXPECT_EQ(x, 1.0f);
    float from = 2;
    // The factor 2.0 is clamped to 1, so the blend stops at the target 4.
    EXPECT_EQ(SingleExt::Lerp(from, 4, 2.0f), 4.0f);
    EXPECT_EQ(from, 4.0f);
    EXPECT_EQ(SingleExt::LerpNoRef(2, 4, 0.5f), 3.0f);
    // Zero belongs to both of the "or zero" tests and to neither strict one, and negative zero
    // counts as zero.
    EXPECT_TRUE(SingleExt::NegativeOrZero(0) && SingleExt::PositiveOrZero(0) &&
                SingleExt::Zero(-0.0f) && !SingleExt::Positive(0) && !SingleExt::Negative(0));
}

// The index moves on by one for each step counted in i and wraps round after length indices.
struct IndexCase {
    std::int32_t i, step, length, expected;
};

class MapAsIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(MapAsIndexTest, FloorsTheWrappedQuotient) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(IntegerExt::MapAsIndex(c.i, c.step, c.length), c.expected);
}

// With step 2 and length 3 a full round takes 6: 5 gives 5 / 2, floored to 2, and 7 wraps to 1,
// which gives 0. Negative input keeps its sign through the wrap, so -4 gives -1 and is no valid
// index. A step or length of 0 gives 0 instead of dividing by it.
INSTANTIATE_TEST_SUITE_P(Cases, MapAsIndexTest,
                         testing::Values(IndexCase{5, 1, 3, 2}, IndexCase{6, 1, 3, 0},
                                         IndexCase{5, 2, 3, 2}, IndexCase{7, 2, 3, 0},
                                         IndexCase{-1, 1, 3, -1}, IndexCase{-4, 1, 3, -1},
                                         IndexCase{5, 0, 3, 0}, IndexCase{0, 0, 3, 0},
                                         IndexCase{5, 1, 0, 0}));

TEST(IntegerExtTest, Clamps) {
    // An empty length still gives 0, so a caller has to check for emptiness before using the
    // index.
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(7, 0), 0);
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(-3, 5), 0);
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(9, 5), 4);
    // Taking 1 from the smallest integer would overflow, so such a length has to be handled
    // without that subtraction going wrong.
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(9, std::numeric_limits<std::int32_t>::min()), 0);
    // The container form uses the size, so the highest index for three items is 2.
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(9, std::vector<int>{1, 2, 3}), 2);
    std::int32_t i = -4;
    EXPECT_EQ(IntegerExt::Clamp0(i), 0);
    EXPECT_EQ(i, 0);
    i = 12;
    // The optional second argument is an upper limit that can itself be returned.
    EXPECT_EQ(IntegerExt::Clamp0(i, 10), 10);
    EXPECT_EQ(IntegerExt::ClampNoRef(5, 6, 9), 6);
    EXPECT_TRUE(IntegerExt::InRange(6, 6, 9));
    EXPECT_FALSE(IntegerExt::InRange(9, 6, 9));
}

TEST(VectorExtTest, ToIntTruncatesAndSaturates) {
    // Fractions are cut off towards zero, so -1.9 becomes -1 and not -2.
    EXPECT_EQ(VectorExt::ToInt(Vector3(1.9f, -1.9f, 0.5f)), engine::Vector3Int(1, -1, 0));
    // In C++ a plain cast of a float outside the integer range is undefined, so large values must
    // stop at the integer limits, and NaN becomes 0.
    EXPECT_EQ(VectorExt::ToInt(Vector3(3e9f, -3e9f, kNaN)),
              engine::Vector3Int(std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min(), 0));
    EXPECT_EQ(VectorExt::ToInt(Vector2(kInf, -kInf)),
              engine::Vector2Int(std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()));
}

TEST(VectorExtTest, ComponentEditsWriteBackOnlyWithoutNoRef) {
    Vector3 v(1, 2, 3);
    // An empty argument leaves that component alone.
    EXPECT_EQ(VectorExt::SetNoRef(v, {}, 5.0f), Vector3(1, 5, 3));
    EXPECT_EQ(v, Vector3(1, 2, 3));
    // This form writes back, so v itself holds the sum afterwards.
    EXPECT_EQ(VectorExt::Add(v, 1.0f, {}, 1.0f), Vector3(2, 2, 4));
    EXPECT_EQ(v, Vector3(2, 2, 4));
    Vector2 w(1, 1);
    // A Vector2 has no third component, so the 100 has no effect; y becomes 1 - 2 = -1.
    EXPECT_EQ(VectorExt::Sub(w, {}, 2.0f, 100.0f), Vector2(1, -1));
    EXPECT_EQ(VectorExt::MultNonRef(Vector3(1, 2, 3), Vector3(2, 0, -1)), Vector3(2, 0, -3));
    EXPECT_EQ(VectorExt::DivNonRef(Vector2(1, 4), Vector2(2, 2)), Vector2(0.5f, 2));
    Vector3 big(-3, 0.5f, 9);
    // Each component is held within -1 to 1: -3 and 9 are cut, 0.5 stays.
    EXPECT_EQ(VectorExt::Clamp1(big), Vector3(-1, 0.5f, 1));
    EXPECT_EQ(VectorExt::AbsNoRef(Vector3(-1, 2, -3)), Vector3(1, 2, 3));
    EXPECT_EQ(VectorExt::ToVector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
}

TEST(VectorExtTest, ToStringUsesFixedDigits) {
    // Components are separated by a space, and missing decimals are filled with zeros so that each
    // has the same number of them.
    EXPECT_EQ(VectorExt::ToString(Vector3(1.256f, 3, -0.5f), 2), "1.26 3.00 -0.50");
    EXPECT_EQ(VectorExt::ToString(Vector3(1.6f, 2, 3), 0), "2 2 3");
    EXPECT_EQ(VectorExt::ToString(Vector2(1, 2), 1), "1.0 2.0");
}

// One value, the number of decimals asked for and the exact text expected.
struct FixedCase {
    float value;
    int digits;
    const char* text;
};

class FixedFormatTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedFormatTest, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().digits), GetParam().text);
}

// Halves that a float stores exactly, such as 2.5, -12.5 and 0.125, show the rounding away from
// zero, while 0.49 just misses it. The largest float must be written out in full, without an
// exponent or lost digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFormatTest,
    testing::Values(
        FixedCase{2.5f, 0, "3"}, FixedCase{-2.5f, 0, "-3"}, FixedCase{0.5f, 0, "1"},
        FixedCase{0.49f, 0, "0"}, FixedCase{2.7f, 0, "3"}, FixedCase{-12.5f, 0, "-13"},
        FixedCase{2.46f, 1, "2.5"}, FixedCase{2.0f, 1, "2.0"}, FixedCase{0.125f, 2, "0.13"},
        FixedCase{1.256f, 2, "1.26"}, FixedCase{3, 2, "3.00"}, FixedCase{0.1f, 3, "0.100"},
        // Carries that add a digit in front.
        FixedCase{99.5f, 0, "100"}, FixedCase{-99.5f, 0, "-100"}, FixedCase{9.96f, 1, "10.0"},
        // A negative value that rounds to zero keeps its sign.
        FixedCase{-0.001f, 2, "-0.00"}, FixedCase{-0.04f, 1, "-0.0"},
        // 9.995 is stored a little below, so it rounds down.
        FixedCase{9.995f, 2, "9.99"},
        // Digits outside 0..99 are clamped.
        FixedCase{1.5f, -3, "2"}, FixedCase{7.25f, -3, "7"},
        FixedCase{0.5f, 120,
                  "0.5000000000000000000000000000000000000000000000000000000000000000000000000"
                  "00000000000000000000000000"},
        FixedCase{1e9f, 0, "1000000000"},
        FixedCase{std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440"},
        FixedCase{std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
        FixedCase{std::numeric_limits<float>::infinity(), 0, "Infinity"},
        FixedCase{-std::numeric_limits<float>::infinity(), 1, "-Infinity"}));

TEST(VectorExtTest, ApproximatelyIsStrict) {
    EXPECT_TRUE(VectorExt::Approximately(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), 0.75f));
    // A distance equal to the tolerance is no longer close enough.
    EXPECT_FALSE(VectorExt::Approximately(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), 0.5f));
    // A NaN component makes the comparison fail whatever the tolerance.
    EXPECT_FALSE(VectorExt::Approximately(Vector3(kNaN, 0, 0), Vector3(0, 0, 0), 1.0f));
}

TEST(VectorExtTest, LookRotationPointsForwardAlongTheDirection) {
    // The last two directions are straight up and straight down, where the usual up axis gives no
    // sideways direction to build the rotation from.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -3, 0}};
    for (const Vector3& d : directions) {
        const engine::Quaternion q = VectorExt::LookRotation(d);
        const Vector3 forward = q * Vector3(0, 0, 1);
        EXPECT_TRUE(VectorExt::Approximately(forward, glm::normalize(d), 1e-5f)) << d.x << d.y;
        // For directions that are not vertical the result must also stay upright, with no roll
        // that turns its up axis downwards.
        if (d.x != 0.0f || d.z != 0.0f) {
            EXPECT_GE((q * Vector3(0, 1, 0)).y, 0.0f);
        }
    }
    const engine::Quaternion identity = VectorExt::LookRotation(Vector3(0));
    // A zero direction has nothing to look along and gives the identity; the quaternion's
    // constructor takes w first.
    EXPECT_EQ(identity, engine::Quaternion(1, 0, 0, 0));
    // The form with two points looks from the first towards the second. Here that is straight up,
    // which tips the local up axis over to -z.
    const Vector3 up =
        VectorExt::LookRotation(Vector3(0, 0, 0), Vector3(0, 1, 0)) * Vector3(0, 1, 0);
    EXPECT_TRUE(VectorExt::Approximately(up, Vector3(0, 0, -1), 1e-5f));
}

TEST(VectorExtTest, RandomHelpersStayInTheirRanges) {
    // The fixed seed makes this part of the test repeat the same values in each run.
    engine::Random random(7);
    for (int i = 0; i < 200; ++i) {
        const float f = VectorExt::GetRandomValueBetweenAxis(Vector2(2, 3), random);
        EXPECT_TRUE(f >= 2.0f && f < 3.0f) << f;
        const Vector3 p = VectorExt::RandomOffset(Vector3(10, 0, 0), Vector3(1, 2, 0));
        // Dividing by the extents turns the ellipsoid into a unit ball, so the length can be
        // compared with 1. The z divisor is 1 because the z extent is 0 and 0 / 0 would be NaN.
        EXPECT_LE(glm::length((p - Vector3(10, 0, 0)) / Vector3(1, 2, 1)), 1.0f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(QuaternionExtTest, ClampLimitsEachAxisAndLeavesTheRawValuesBehind) {
    engine::Quaternion q = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    const engine::Quaternion clamped =
        QuaternionExt::Clamp(q, Vector3(-10, -45, -10), Vector3(10, 45, 10));
    // The argument is left with its parts divided by w, and so with half-angle tangents: y is
    // tan(22.5), half of the 45 degree limit. It is no unit quaternion any more, so callers should
    // use the returned rotation.
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_NEAR(q.y, std::tan(glm::radians(22.5f)), 1e-5f);
    const engine::Quaternion expected = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0));
    // A dot product near 1 means that two unit quaternions stand for the same rotation.
    EXPECT_NEAR(glm::dot(clamped, expected), 1.0f, 1e-5f);
    // 20 degrees lies inside the limit of 30, so the rotation has to come back unchanged.
    engine::Quaternion inside = glm::angleAxis(glm::radians(20.0f), Vector3(1, 0, 0));
    EXPECT_NEAR(glm::dot(QuaternionExt::Clamp(inside, Vector3(-30), Vector3(30)),
                         glm::angleAxis(glm::radians(20.0f), Vector3(1, 0, 0))),
                1.0f, 1e-5f);
}

TEST(QuaternionExtTest, BlendsClampAndTakeTheShortWay) {
    const engine::Quaternion a(1, 0, 0, 0);
    const engine::Quaternion b = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    // The factor is clamped to the range 0 to 1, so 5 ends at b and -1 below stays at a.
    EXPECT_NEAR(glm::dot(QuaternionExt::LerpNoRef(a, b, 5.0f), b), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(QuaternionExt::SlerpNoRef(a, b, -1.0f), a), 1.0f, 1e-5f);
    // -b is the same rotation as b with its signs turned. The blend must still take the short way
    // to 45 degrees, and the result may come with either sign, hence the absolute value.
    const engine::Quaternion half = QuaternionExt::LerpNoRef(a, -b, 0.5f);
    EXPECT_NEAR(std::fabs(glm::dot(half, glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)))),
                1.0f, 1e-5f);
    engine::Quaternion q(0.5f, 0.1f, 0.2f, 0.3f);
    // The parts are given in the order x, y, so 0.9 replaces y; the constructor on the next line
    // takes w first.
    QuaternionExt::Set(q, {}, 0.9f);
    EXPECT_EQ(q, engine::Quaternion(0.5f, 0.1f, 0.9f, 0.3f));
}

TEST(ColorExtTest, WithAndMult) {
    const engine::Color c(0.5f, 0.5f, 0.5f, 0.5f);
    // The empty arguments keep red and blue, while green and alpha are replaced.
    EXPECT_EQ(ColorExt::With(c, {}, 1.0f, {}, 0.0f), engine::Color(0.5f, 1, 0.5f, 0));
    EXPECT_EQ(ColorExt::Mult(c, 2.0f), engine::Color(1, 1, 1, 1));
    // Leaving out the alpha does not keep 0.5 here: it comes back as 1.
    EXPECT_EQ(ColorExt::Mult(c, {}, {}, 0.0f), engine::Color(0.5f, 0.5f, 0, 1));
}

TEST(RandomExtTest, NextBoolSplitsAtTheMiddle) {
    // 1073741823 is half of the largest 31-bit value, rounded down. Only a draw above it counts as
    // true, so the two neighbours differ.
    ScriptedGenerator above({1073741824}), at({1073741823});
    EXPECT_TRUE(RandomExt::NextBool(above));
    EXPECT_FALSE(RandomExt::NextBool(at));
    ScriptedGenerator half;
    EXPECT_EQ(RandomExt::NextFloat(half, 2.0f, 4.0f), 3.0f);
}

// --- collections

TEST(CollectionExtTest, ShuffleSwapsFromTheEnd) {
    ScriptedGenerator zeros;
    std::vector<char> items{'a', 'b', 'c', 'd'};
    CollectionExt::Shuffle(items, zeros);
    // Each draw of 0 swaps the first item with the last open place: abcd, dbca, cbda, bcda. The
    // bounds 4, 3, 2 confirm that the open part shrinks from the end.
    EXPECT_EQ(items, (std::vector<char>{'b', 'c', 'd', 'a'}));
    EXPECT_EQ(zeros.bounds, (std::vector<std::int32_t>{4, 3, 2}));

    ScriptedGenerator none;
    std::vector<int> one{1};
    CollectionExt::Shuffle(one, none);
    std::vector<int> empty;
    CollectionExt::Shuffle(empty, none);
    // With fewer than two items there is nothing to swap, so the generator is not asked.
    EXPECT_TRUE(none.bounds.empty());

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    CollectionExt::Shuffle(many);
    // Sorting removes the unknown order and leaves the check that the items are the same ones.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CollectionExtTest, GetRandomPicksTheDrawnIndex) {
    ScriptedGenerator pick({2});
    std::vector<int> items{10, 20, 30};
    EXPECT_EQ(CollectionExt::GetRandom(items, pick), 30);
    // The bound equals the number of items, so each index from 0 to 2 can be drawn.
    EXPECT_EQ(pick.bounds, std::vector<std::int32_t>{3});
    std::vector<int> empty;
    EXPECT_THROW(CollectionExt::GetRandom(empty), std::out_of_range);
    const int shared = CollectionExt::GetRandom(items);
    EXPECT_TRUE(shared == 10 || shared == 20 || shared == 30);
}

// The same case runs on a vector and on a fixed array, and the expected items are the same for
// both.
struct ShiftCase {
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
    // The returned reference must be the list itself and not a copy.
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, c.expected);
    c.left ? CollectionExt::ShiftLeft(array, c.by) : CollectionExt::ShiftRight(array, c.by);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), c.expected);
}

// The lambda names each test after its case, and googletest requires such names to be unique and
// alphanumeric. The amounts run from 0, which changes nothing, to the full length, which leaves
// only zeros.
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
    // Both refused calls must leave the items untouched, so the amount has to be checked first.
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(CollectionExtTest, RangesAndFills) {
    // Valid indices end at 1, 2 and 3 on the three axes, so (1, 2, 3) is the last cell and (1, 3,
    // 3) fails on the middle axis.
    Array3D<int> cube(2, 3, 4);
    EXPECT_FALSE(CollectionExt::InRange(cube, 0, 0, -1));
    EXPECT_TRUE(CollectionExt::InRange(cube, 1, 2, 3));
    EXPECT_FALSE(CollectionExt::InRange(cube, 1, 3, 3));
    Array2D<std::string> grid(2, 2);
    grid(1, 0) = "x";
    EXPECT_TRUE(CollectionExt::InRange(grid, 1, 1));
    EXPECT_FALSE(CollectionExt::InRange(grid, 2, 0));
    CollectionExt::FillDefault(grid);
    EXPECT_EQ(grid(1, 0), "");
    // Direct access checks its indices and throws, while InRange answers the same question without
    // throwing.
    EXPECT_THROW(grid(2, 0), std::out_of_range);
    std::vector<int> list{5, 6};
    EXPECT_TRUE(CollectionExt::InRange(list, 1));
    EXPECT_FALSE(CollectionExt::InRange(list, -1));
    CollectionExt::FillDefault(list);
    EXPECT_EQ(list, (std::vector<int>{0, 0}));
    // The count adds that many default items to the two present, giving four.
    CollectionExt::FillDefault(list, 2);
    EXPECT_EQ(list.size(), 4u);
    std::vector<int> order;
    // Passing the assignment hands over the list itself, so the forward pass afterwards works on
    // the new items.
    CollectionExt::ForEachReversed(list = {1, 2, 3}, [&](int v) { order.push_back(v); });
    CollectionExt::ForEach(list, [&](int v) { order.push_back(v); });
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 1, 2, 3}));
}

// --- small families

TEST(SmallFamiliesTest, LayersStringsAndSerializable) {
    // The layer number wraps at 32: 33 tests bit 1, 32 tests bit 0, and -1 tests bit 31, the only
    // bit set in the smallest integer.
    EXPECT_TRUE(LayerMaskExt::ContainsLayer(0b10, 33));
    EXPECT_FALSE(LayerMaskExt::ContainsLayer(0b10, 32));
    EXPECT_TRUE(LayerMaskExt::ContainsLayer(std::numeric_limits<std::int32_t>::min(), -1));
    // The casts choose between the overloads for C strings and for string pointers, since a bare
    // nullptr would fit both.
    EXPECT_TRUE(StringExt::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(""));
    const std::string text = "a";
    EXPECT_FALSE(StringExt::IsNullOrEmpty(&text));
    EXPECT_FALSE(StringExt::IsNullOrEmpty(text));
}

// Carries its mark as a static member, so it counts as serializable without being registered.
struct Marked {
    static constexpr std::string_view kSerializableName = "tarnwick.Test.Marked";
};
struct Unmarked {};
// Needs a virtual function so that the real type of an object can be found through a base pointer.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle final : Shape {};

TEST(SmallFamiliesTest, SerializableComesFromTheMarkOrTheRegistry) {
    Marked marked;
    Unmarked unmarked;
    EXPECT_TRUE(ObjectExt::IsSerializable(&marked));
    EXPECT_FALSE(ObjectExt::IsSerializable(&unmarked));
    // A null pointer is not serializable even if its type is marked.
    EXPECT_FALSE(ObjectExt::IsSerializable(static_cast<const Marked*>(nullptr)));
    Circle circle;
    const Shape* shape = &circle;
    // Has to come before the registration below, because the registry is shared and keeps its
    // entries.
    EXPECT_FALSE(ObjectExt::IsSerializable(shape));
    TypeRegistry::Shared().MarkSerializable(
        TypeRegistry::Shared().Register<Circle>("tarnwick.Test.Circle", "tarnwick.Test"));
    // The pointer is a Shape, so the answer must come from the object's real type, Circle.
    EXPECT_TRUE(ObjectExt::IsSerializable(shape));
}

// --- type look-ups

struct Base {
    virtual ~Base() = default;
};
template <class T>
struct Holder : Base {};
struct IntHolder final : Holder<int> {};
// Stays abstract, so the search for child types has to look through it and leave it out.
struct AbstractChild : Base {
    virtual void Run() = 0;
};
struct ConcreteChild final : AbstractChild {
    void Run() override {}
};

TEST(TypeExtTest, LookUpsByName) {
    TypeRegistry& registry = TypeRegistry::Shared();
    // Each registration refers to entries made before it, such as base types and type arguments,
    // so the order follows the inheritance from the root down.
    const RegisteredType& integer = registry.Register<int>("System.Int32", "corelib");
    const RegisteredType& base = registry.Register<Base>("tarnwick.Look.Base", "tarnwick.Look");
    const RegisteredType& holder =
        registry.RegisterGenericDefinition("tarnwick.Look.Holder`1", "tarnwick.Look", 1);
    // Ties the generic definition to its argument int. The full name is put together from both,
    // which the first check below spells out.
    const RegisteredType& closed = registry.RegisterClosed<Holder<int>>(holder, {&integer}, &base);
    const RegisteredType& intHolder =
        registry.Register<IntHolder>("tarnwick.Look.IntHolder", "tarnwick.Look", &closed);
    const RegisteredType& abstractChild =
        registry.Register<AbstractChild>("tarnwick.Look.AbstractChild", "tarnwick.Look", &base);
    const RegisteredType& concreteChild = registry.Register<ConcreteChild>(
        "tarnwick.Look.ConcreteChild", "tarnwick.Look", &abstractChild);

    EXPECT_EQ(closed.fullName, "tarnwick.Look.Holder`1[[System.Int32, corelib]]");
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Base"), &base);
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Base, tarnwick.Look"), &base);
    // With an assembly given after the comma, both parts have to match; a known type in the wrong
    // assembly is not found.
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Base, elsewhere"), nullptr);
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Missing"), nullptr);
    EXPECT_EQ(TypeExt::GetType(closed.fullName), &closed);

    // For a closed generic the result is its type arguments; a type that is not generic gives an
    // empty list.
    EXPECT_EQ(TypeExt::GetGenericHierarchy(closed.fullName),
              std::vector<const RegisteredType*>{&integer});
    EXPECT_TRUE(TypeExt::GetGenericHierarchy("tarnwick.Look.Base").empty());

    // Looks for a registered type that derives from the definition closed over these arguments.
    // Nothing derives from Holder over Base, so the second look-up gives null.
    EXPECT_EQ(TypeExt::GetGenericInheritor(holder, {&integer}), &intHolder);
    EXPECT_EQ(TypeExt::GetGenericInheritor(holder, {&base}), nullptr);

    // Children are found through several levels: IntHolder through Holder<int>, and ConcreteChild
    // through AbstractChild. Neither of the two types in between is listed.
    EXPECT_EQ(TypeExt::GetChildTypes(base),
              (std::vector<const RegisteredType*>{&intHolder, &concreteChild}));
    EXPECT_EQ(TypeExt::ClassNameOf(typeid(ConcreteChild)), "ConcreteChild");
    // Only the scope of the outer type is removed; the template argument keeps its own.
    EXPECT_EQ(TypeExt::ClassNameOf(typeid(Holder<Holder<int>>)),
              "Holder<(anonymous namespace)::Holder<int> >");
}

// --- scene helpers

class Probe final : public engine::Component {
public:
    // Optional and not owned: a Probe without a journal records nothing.
    std::vector<std::string>* journal = nullptr;
    void OnDisable() override {
        if (journal) journal->push_back(Owner().Name());
    }
};

TEST(TransformExtTest, ChildrenAndRotations) {
    engine::Runtime runtime;
    std::vector<std::string> journal;
    auto& parent = SceneObject::Create("parent");
    for (const char* name : {"a", "b", "c"})
        SceneObject::Create(name, &parent.GetTransform()).AddComponent<Probe>().journal = &journal;
    TransformExt::AllChildrensSetActive(parent.GetTransform(), false);
    // The children are switched off from the last to the first, which the order of the OnDisable
    // calls shows.
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "b", "a"}));
    const auto children = TransformExt::GetAllChilds(parent.GetTransform());
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->Owner().Name(), "a");

    parent.GetTransform().SetRotation(engine::YawDegrees(90));
    const engine::Quaternion local = engine::YawDegrees(30);
    const engine::Quaternion world =
        TransformExt::TransformQuaternion(parent.GetTransform(), local);
    // The parent's 90 degrees and the local 30 add up to 120 in the world, and the inverse below
    // takes the parent's part out again.
    EXPECT_NEAR(glm::dot(world, engine::YawDegrees(120)), 1.0f, 1e-5f);
    EXPECT_NEAR(
        glm::dot(TransformExt::InverseTransformQuaternion(parent.GetTransform(), world), local),
        1.0f, 1e-5f);
    children[1]->SetPosition({0, 5, 0});
    // The result keeps its length of 5 and is not normalized.
    EXPECT_EQ(TransformExt::DirectionTo(parent.GetTransform(), *children[1]), Vector3(0, 5, 0));
    // A turn about the vertical axis does not tilt the object, so its down axis still matches the
    // world's. Half a turn about x, below, makes it -1.
    EXPECT_FLOAT_EQ(VectorExt::DownDot(parent.GetTransform()), 1.0f);
    parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vector3(1, 0, 0)));
    EXPECT_NEAR(VectorExt::DownDot(parent.GetTransform()), -1.0f, 1e-6f);
}

TEST(ComponentExtTest, CachesFillOnlyEmptyReferences) {
    engine::Runtime runtime;
    auto& root = SceneObject::Create("root");
    auto& hidden = SceneObject::Create("hidden", &root.GetTransform());
    auto& hiddenProbe = hidden.AddComponent<Probe>();
    // An inactive first child separates the two searches: the one for a single reference skips it,
    // the one for a list finds it.
    hidden.SetActive(false);
    auto& shown = SceneObject::Create("shown", &root.GetTransform());
    auto& shownProbe = shown.AddComponent<Probe>();

    engine::Ref<Probe> one;
    ComponentExt::Cache(one, root);
    // Cache does not look into children, and root has no Probe at this point.
    EXPECT_FALSE(one);
    ComponentExt::CacheInChildrens(one, root);
    EXPECT_TRUE(one.Is(&shownProbe));
    auto& other = root.AddComponent<Probe>();
    ComponentExt::Cache(one, root);
    // The reference is already filled, so root's new component does not replace it.
    EXPECT_TRUE(one.Is(&shownProbe));
    // Destroying the component empties the reference, which lets the next call fill it again.
    engine::Destroy(shownProbe);
    ComponentExt::Cache(one, root);
    EXPECT_TRUE(one.Is(&other));

    std::vector<engine::Ref<Probe>> all;
    EXPECT_TRUE(ComponentExt::CacheInChildrens(all, root));
    // Stops the test here if the count is wrong, as the next lines index the list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].Is(&other));
    EXPECT_TRUE(all[1].Is(&hiddenProbe));
    std::vector<engine::Ref<Probe>> none;
    EXPECT_FALSE(ComponentExt::CacheInChildrens(none, SceneObject::Create("empty")));
}

TEST(SceneObjectExtTest, DestroyWaitsForGameTimeAndIgnoresDeactivation) {
    engine::Runtime runtime;
    auto& later = SceneObject::Create("later");
    auto& now = SceneObject::Create("now");
    SceneObjectExt::Destroy(later, 0.5f);
    SceneObjectExt::Destroy(now, 0.0f);
    // A delay of 0 destroys during the call, without waiting for a step.
    EXPECT_FALSE(now.IsAlive());
    // The countdown must go on while the object is inactive: 0.25 of 0.5 seconds leaves it alive
    // and the second step ends it.
    later.SetActive(false);
    runtime.Step(0.25f);
    EXPECT_TRUE(later.IsAlive());
    engine::Ref<SceneObject> laterRef = later;  // the object itself is freed with its frame
    runtime.Step(0.25f);
    EXPECT_FALSE(laterRef);
    auto& gone = SceneObject::Create("gone");
    SceneObjectExt::Destroy(gone, 0.25f);
    // The object is gone before its delay runs out. The steps below pass the due time, which must
    // not touch it again.
    engine::Destroy(gone);
    runtime.Step(0.25f);
    runtime.Step(0.25f);
}

TEST(BoundsExtTest, EncapsulatesCountsTheBoundaryAsInside) {
    const auto box = engine::Bounds::FromMinMax(Vector3(0), Vector3(10));
    EXPECT_TRUE(BoundsExt::Encapsulates(box, engine::Bounds::FromMinMax(Vector3(1), Vector3(9))));
    // A box lies within itself, since equal faces count as inside.
    EXPECT_TRUE(BoundsExt::Encapsulates(box, box));
    // Each of the failing boxes leaves the outer one on a single axis: here y reaches 11, and
    // below x starts at -1.
    EXPECT_FALSE(
        BoundsExt::Encapsulates(box, engine::Bounds::FromMinMax(Vector3(1), Vector3(9, 11, 9))));
    EXPECT_FALSE(
        BoundsExt::Encapsulates(box, engine::Bounds::FromMinMax(Vector3(-1, 1, 1), Vector3(9))));
}

TEST(GraphicExtTest, TransparentPictureLiesOutsideItsTexture) {
    engine::Runtime runtime;
    engine::Sprite& sprite = GraphicExt::TransparentTexture();
    // The sprite is shared, so a second call must give the same object.
    EXPECT_EQ(&GraphicExt::TransparentTexture(), &sprite);
    ASSERT_NE(sprite.GetTexture(), nullptr);
    EXPECT_EQ(sprite.GetTexture()->Width(), 100);
    EXPECT_EQ(sprite.GetTexture()->Height(), 100);
    // The rectangle covers -100 to 0 on both axes, while the texture starts at 0, so no part of
    // the picture falls on it.
    EXPECT_EQ(sprite.TextureRect(), engine::Rect(-100, -100, 100, 100));
    EXPECT_EQ(sprite.Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FALSE(sprite.Visible());
}

TEST(CameraHelpersTest, ViewportPositionOfAPointAhead) {
    engine::Runtime runtime;
    auto& cam = SceneObject::Create("camera").AddComponent<engine::Camera>();
    auto& target = SceneObject::Create("target");
    // Straight ahead of the camera, which maps to the middle of the viewport, (0.5, 0.5).
    target.GetTransform().SetPosition({0, 0, 10});
    EXPECT_TRUE(VectorExt::Approximately(
        TransformExt::GetViewportPosition(target.GetTransform(), cam), Vector2(0.5f, 0.5f), 1e-5f));
    const Vector2 right = VectorExt::ToViewportPosition(Vector3(1, 0, 10), cam);
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
}

class MoveToPointTest : public testing::Test {
protected:
    // The fixed step of 0.25 seconds sets the number of moves in these tests: the travel time
    // divided by 0.25.
    MoveToPointTest() {
        runtime.AddSystem(world);
        runtime.SetFixedDeltaTime(0.25f);
        body.SetIsKinematic(true);
    }
    // The world is destroyed before the runtime, being declared after it, so it has to be taken
    // out first, and only once the runtime has shut down.
    ~MoveToPointTest() override {
        runtime.Shutdown();
        runtime.RemoveSystem(world);
    }

    engine::Runtime runtime;
    engine::PhysicsWorld world;
    SceneObject& object = SceneObject::Create("body");
    engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
};

TEST_F(MoveToPointTest, EqualStepsThenCompletionOneStepLater) {
    std::vector<float> xs;
    int completedAt = -1;
    // One second makes four steps of one unit each. The callback notes how many positions were
    // recorded by the time it runs.
    RigidbodyExt::MoveToPointKinematic(body, body, Vector3(4, 0, 0), 1.0f,
                                       [&] { completedAt = static_cast<int>(xs.size()); });
    // Recorded before any step, so it shows that the first move is made inside the call.
    xs.push_back(object.GetTransform().Position().x);
    for (int frame = 0; frame < 6; ++frame) {
        runtime.Step(0.25f);
        xs.push_back(object.GetTransform().Position().x);
    }
    // The first move happens at the start, the last in the third step, completion in the fourth.
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 4, 4, 4}));
    // The callback runs inside the fourth step, before that step's position is added, so it sees
    // four entries.
    EXPECT_EQ(completedAt, 4);
}

TEST_F(MoveToPointTest, PartialStepCountStopsShort) {
    int completed = 0;
    // 0.6 seconds is 2.4 steps, and only the two whole ones are made. The body does not jump to
    // the target at the end, yet completion is still reported once.
    RigidbodyExt::MoveToPoint(body, body, Vector3(6, 0, 0), 0.6f, [&] { ++completed; });
    for (int frame = 0; frame < 5; ++frame) runtime.Step(0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(object.GetTransform().Position().x, 5.0f, 1e-4f);  // two steps of 6 / 2.4
}

TEST_F(MoveToPointTest, TooShortATimeCompletesAtOnceWithoutMoving) {
    int completed = 0;
    // 0.2 seconds is less than one step, so there is nothing to move and the callback runs before
    // the call returns.
    RigidbodyExt::MoveToPointKinematic(body, body, Vector3(6, 0, 0), 0.2f, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    // A NaN time must not start a move either, and the callback may be left out.
    RigidbodyExt::MoveToPointKinematic(body, body, Vector3(6, 0, 0), kNaN, nullptr);
    runtime.Step(0.25f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(0));
}

// --- grids, canvases and screen-point rays

struct GridCase {
    const char* name;
    Vector2 size;
    Vector2 cell, spacing;
    // Applied to all four sides, so a value of 10 takes 20 from the width and from the height.
    float paddingEach;
    engine::Vector2Int expected;
};

class FlexibleDimensionsTest : public testing::TestWithParam<GridCase> {};

TEST_P(FlexibleDimensionsTest, CountsCellsThatFit) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("grid");
    object.AddComponent<engine::RectTransform>().SetSizeDelta(GetParam().size);
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = GetParam().cell;
    grid.spacing = GetParam().spacing;
    const float p = GetParam().paddingEach;
    grid.padding = {p, p, p, p};
    EXPECT_EQ(LayoutGroupExt::GetFlexibleDimensions(grid), GetParam().expected);
}

// Spacing counts only between cells: 320 wide holds three cells of 100 and two gaps of 10. A
// missing pixel costs a whole cell, padding is taken off first, and the count does not fall below
// 1, even with a cell size of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlexibleDimensionsTest,
    testing::Values(GridCase{"Exact", {300, 100}, {100, 100}, {0, 0}, 0, {3, 1}},
                    GridCase{"OnePixelShort", {299, 100}, {100, 100}, {0, 0}, 0, {2, 1}},
                    GridCase{"NarrowerThanACell", {50, 20}, {100, 100}, {0, 0}, 0, {1, 1}},
                    GridCase{"SpacingBetweenOnly", {320, 210}, {100, 100}, {10, 10}, 0, {3, 2}},
                    GridCase{"Padding", {320, 320}, {100, 100}, {0, 0}, 10, {3, 3}},
                    GridCase{"NoCellSize", {300, 300}, {0, 0}, {0, 0}, 0, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlexibleDimensionsTest, GridWithoutALayoutRectangleIsAnError) {
    engine::Runtime runtime;
    auto& grid = SceneObject::Create("grid").AddComponent<engine::GridLayoutGroup>();
    // Without a RectTransform the grid has no size to divide, and this is reported as an error
    // instead of a count of 1.
    EXPECT_THROW(LayoutGroupExt::GetFlexibleDimensions(grid), engine::MissingReferenceError);
}

// A 540 x 960 screen, a camera at the origin looking along +z, one canvas and a scripted pointer.
class ScreenHelpersTest : public testing::Test {
protected:
    // The screen size is set before the canvas is made, and the pixel positions in these tests
    // rest on it.
    ScreenHelpersTest() {
        engine::Screen::SetSize(540, 960);
        runtime.AddSystem(input);
        runtime.AddSystem(world);
        canvasObject.AddComponent<engine::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
    }
    ~ScreenHelpersTest() override {
        runtime.Shutdown();
        runtime.RemoveSystem(world);
    }
    // The centre is an offset from the middle of the canvas, not a screen pixel.
    engine::RectTransform& Element(Vector2 centre, Vector2 size) {
        auto& o = SceneObject::Create("element", &canvasObject.GetTransform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetAnchoredPosition(centre);
        rt.SetSizeDelta(size);
        return rt;
    }
    // Boxes stand on the camera's axis, so a ray through the middle of the screen meets them in
    // order of z.
    engine::BoxCollider& Box(const char* name, float z) {
        auto& o = SceneObject::Create(name);
        o.GetTransform().SetPosition({0, 0, z});
        return o.AddComponent<engine::BoxCollider>();
    }
    // The move is scheduled for the next frame as a fraction of the screen, and the step plays
    // that frame, so the pointer is in place on return.
    void PointAt(Vector2 pixel) {
        script.Move(runtime.Time().frameCount + 1, pixel / Vector2(540, 960));
        runtime.Step(0.02f);
    }

    engine::Runtime runtime;
    // Declared before the input system, which is given its address.
    engine::ScriptedInputSource script{{540, 960}};
    engine::InputSystem input{&script};
    engine::PhysicsWorld world;
    engine::Camera& cam = SceneObject::Create("camera").AddComponent<engine::Camera>();
    SceneObject& canvasObject = SceneObject::Create("canvas");
    engine::Canvas* canvas = nullptr;
    const Vector2 centre{270, 480};
};

TEST_F(ScreenHelpersTest, WorldToCanvasIsTheOffsetFromTheCentreInCanvasUnits) {
    EXPECT_TRUE(VectorExt::Approximately(
        VectorExt::FromWorldToCanvasPosition(Vector3(0, 0, 10), cam, *canvas), Vector2(0), 1e-3f));
    const Vector3 world(1, -2, 10);
    const Vector3 screen = cam.WorldToScreenPoint(world);
    // The expected value is taken from the camera's own projection, so the test does not depend on
    // its field of view.
    const Vector2 offset = Vector2(screen.x, screen.y) - centre;
    EXPECT_TRUE(VectorExt::Approximately(VectorExt::FromWorldToCanvasPosition(world, cam, *canvas),
                                         offset, 1e-3f));
    // At scale factor 2 one canvas unit covers two pixels, so the same point has half the offset.
    canvas->SetScaleFactor(2.0f);
    EXPECT_TRUE(VectorExt::Approximately(VectorExt::FromWorldToCanvasPosition(world, cam, *canvas),
                                         offset / 2.0f, 1e-3f));
}

TEST_F(ScreenHelpersTest, LocalPositionInARectangle) {
    // The rectangle's centre is 100 to the right of the screen's, where the target appears, so in
    // the rectangle's own coordinates the target is at -100.
    engine::RectTransform& rect = Element({100, 0}, {200, 200});
    auto& target = SceneObject::Create("target");
    target.GetTransform().SetPosition({0, 0, 10});
    EXPECT_TRUE(VectorExt::Approximately(
        TransformExt::GetLocalPositionInRect(target.GetTransform(), cam, rect), Vector2(-100, 0),
        1e-2f));
}

TEST_F(ScreenHelpersTest, RayThroughTheScreenPointHitsTheNearestCollider) {
    Box("near", 10);
    // Puts the far box out of reach of the default mask, while the all-hits form still finds it.
    Box("far", 20).Owner().SetLayer(engine::Physics::kIgnoreRaycastLayer);
    engine::RaycastHit hit;
    ASSERT_TRUE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f));
    EXPECT_EQ(hit.collider->Owner().Name(), "near");
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 5.0f));
    // The corner of the screen is far off the axis on which the boxes stand.
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, Vector2(0, 0), hit, 100.0f));
    // A mask with only bit 5 leaves out the near box's layer, so nothing is hit.
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f, 1 << 5));

    std::array<engine::RaycastHit, 4> hits;
    EXPECT_EQ(CameraExt::RaycastFromScreenpointAll(cam, centre, hits, 100.0f), 2);
    EXPECT_EQ(hits[1].collider->Owner().Name(), "far");
    // Mask 1 selects layer 0 alone, where the near box is. The next call limits the count through
    // the length of the span instead.
    EXPECT_EQ(CameraExt::RaycastFromScreenpointAll(cam, centre, hits, 100.0f, 1), 1);
    EXPECT_EQ(CameraExt::RaycastFromScreenpointAll(cam, centre, std::span(hits).first(1), 100.0f),
              1);
}

TEST_F(ScreenHelpersTest, OnScreenElementUnderThePointerCanBlockTheRay) {
    Box("near", 10);
    Element({0, 0}, {100, 100}).Owner().AddComponent<engine::Image>();
    engine::RaycastHit hit;
    PointAt(centre);
    // Blocking is off unless asked for, so the same ray gets through here and is stopped on the
    // next line.
    EXPECT_TRUE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f));
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f, {}, true));
    // Moves the pointer off the element but leaves the ray's own screen point alone: it is the
    // pointer that decides about blocking.
    PointAt(centre + Vector2(200, 0));
    EXPECT_TRUE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f, {}, true));
}

TEST_F(ScreenHelpersTest, SetEmptyTextureGivesTheTransparentPicture) {
    auto& image = Element({0, 0}, {10, 10}).Owner().AddComponent<engine::Image>();
    GraphicExt::SetEmptyTexture(image);
    // The image must refer to the shared sprite and not to a copy.
    EXPECT_EQ(image.GetSprite(), &GraphicExt::TransparentTexture());
}

TEST(AnimatorExtTest, PlayWithDurationSetsTheSpeedParameter) {
    engine::Runtime runtime;
    auto& controller = runtime.Assets().Create<engine::AnimatorController>("controller");
    controller.AddFloat("speed", 1.0f);
    const int jump = controller.AddTrigger("jump");
    controller.AddState("Idle", engine::AnimationClip("idle", 1.0f, true));
    controller.AddState("Jump", engine::AnimationClip("jump", 1.0f, false));
    controller.AddState("Land", engine::AnimationClip("land", 1.0f, false));
    controller.AddAnyStateTransition("Land").When(jump, engine::ConditionMode::If);
    auto& animator = SceneObject::Create("model").AddComponent<engine::Animator>();
    animator.SetController(&controller);

    AnimatorExt::PlayWithDuration(animator, "Jump", "speed", 0.5f);
    EXPECT_TRUE(animator.IsInState("Jump"));
    // The clip lasts 1 second, so filling 0.5 seconds takes double speed.
    EXPECT_EQ(animator.GetFloat("speed"), 2.0f);

    AnimatorExt::PlayWithDuration(animator, jump, "speed", 0.25f);
    EXPECT_EQ(animator.GetFloat("speed"), 4.0f);
    // The speed is set at once, but the trigger takes effect through the transition to Land, so
    // the state is checked after a step.
    runtime.Step(0.25f);
    EXPECT_TRUE(animator.IsInState("Land"));
}

}  // namespace
