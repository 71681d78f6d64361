/*
 * Checks how a VariableRef reads and writes either its own constant or a shared value asset, first
 * with typed values and then with boxed ones. In asset mode the value, the write rules and the
 * notifications belong to the asset, so the tests change one side and observe the other. Boxed
 * writes run from a table in which each case hides its value type behind a function. The last test
 * covers Optional, whose flag and value are stored separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/values/FloatObject.h"
#include "framework/values/Optional.h"
#include "framework/values/ValueObjects.h"
#include "framework/values/VariableRef.h"

using namespace tarnwick::Runtime;
using tarnwick::Extensions::Types::Optional;

namespace {

class VariableRefTest : public testing::Test {
protected:
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
};

TEST_F(VariableRefTest, ConstantIsAPlainValue) {
    VariableRef<int> seven(7);
    EXPECT_EQ(seven.Value(), 7);
    EXPECT_TRUE(seven.Assignable());
    EXPECT_EQ(seven.ToString(), "7");

    // Copying a constant reference copies the number itself, so the later write of 9 leaves the
    // copy at 7.
    VariableRef<int> copy = seven;
    seven.SetValue(9);
    EXPECT_EQ(seven.Value(), 9);
    EXPECT_EQ(copy.Value(), 7);
    EXPECT_EQ(static_cast<int>(copy), 7);
    EXPECT_EQ(VariableRef<int>(-42).ToString(), "-42");
}

TEST_F(VariableRefTest, ReferencesToOneAssetShareItAndItsNotifications) {
    auto& count = runtime.Assets().Create<IntObject>("count");
    std::vector<int> heard;
    count.BindEvent(
        engine::Delegate<void(int)>::Lambda(&heard, [&](int value) { heard.push_back(value); }));
    auto first = VariableRef<int>::Of(count);
    // Here a copy still points to the same asset, unlike a copied constant, so a write through
    // either one is visible through both.
    auto second = first;

    first.SetValue(5);
    EXPECT_EQ(second.Value(), 5);
    // The asset already holds 5, so this write notifies nobody: three writes leave only 5 and 6 in
    // the list.
    second.SetValue(5);
    second.SetValue(6);
    EXPECT_EQ(first.Value(), 6);
    EXPECT_EQ(heard, (std::vector<int>{5, 6}));
    // The constant of a reference that selects the asset is left alone.
    EXPECT_EQ(first._constantValue, 0);
}

TEST_F(VariableRefTest, WritesThroughTheAssetFollowItsRules) {
    auto& locked = runtime.Assets().Create<IntObject>("locked");
    // The fields are set directly because SetValue would refuse the initial 3 once the asset is
    // read-only. The refused write of 4 throws nothing; it leaves 3 in place and logs an error.
    locked._readonly = true;
    locked._value = 3;
    VariableRef<int>::Of(locked).SetValue(4);
    EXPECT_EQ(locked.Value(), 3);
    EXPECT_EQ(log->Lines(),
              (std::vector<engine::LogLine>{
                  {engine::LogLevel::Error, "locked is readonly, setting value is not allowed"}}));

    auto& speed = runtime.Assets().Create<FloatObject>("speed");
    // The limits live in the asset, so a write of 12 through the reference is stored as 10.
    speed.SetMinMax(0, 10);
    VariableRef<float>::Of(speed).SetValue(12);
    EXPECT_EQ(speed.Value(), 10);
}

TEST_F(VariableRefTest, AnAbsentAssetIsAMissingReference) {
    VariableRef<int> none;
    // Selects the asset mode without giving an asset. The constant 8 must not serve as a fallback:
    // reads and writes throw, and 8 is still there afterwards.
    none._referenceType = ReferenceType::DataObject;
    none._constantValue = 8;
    EXPECT_FALSE(none.Assignable());
    EXPECT_THROW(none.Value(), engine::MissingReferenceError);
    EXPECT_THROW(none.SetValue(2), engine::MissingReferenceError);
    // The boxed value has the matching type, so the missing asset is the sole reason for the
    // error.
    EXPECT_THROW(none.SetValueWithoutType(engine::Boxed(2)), engine::MissingReferenceError);
    EXPECT_EQ(none._constantValue, 8);

    auto& gone = runtime.Assets().Create<IntObject>("gone");
    auto ref = VariableRef<int>::Of(gone);
    EXPECT_TRUE(ref.Assignable());
    // The reference is left untouched while its asset goes away, and it must notice that by itself
    // at the next use.
    engine::Destroy(gone);
    EXPECT_FALSE(ref.Assignable());
    EXPECT_THROW(ref.Value(), engine::MissingReferenceError);
}

TEST_F(VariableRefTest, AnUnknownKindReadsTheConstant) {
    VariableRef<int> odd(4);
    // With the kind forced to 7, the reference still counts as assignable and reads its constant 4
    // instead of throwing.
    odd._referenceType = static_cast<ReferenceType>(7);
    EXPECT_TRUE(odd.Assignable());
    EXPECT_EQ(odd.Value(), 4);
}

// --- untyped values

struct UntypedCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and consist
    // of letters, digits or underscores.
    const char* name;
    // Writes the untyped value into a fresh reference and returns its text afterwards.
    std::function<std::string(const engine::Boxed&)> write;
    engine::Boxed value;
    bool refused;
    std::string text;  // after the write (or the untouched constant when refused)
};

class VariableRefUntyped : public testing::TestWithParam<UntypedCase> {};

// Hides T behind a common signature so that cases for different value types fit in one table. Each
// call builds a new reference from the captured constant, so no case sees the result of another.
template <class T>
std::function<std::string(const engine::Boxed&)> Into(T constant) {
    return [constant](const engine::Boxed& value) {
        VariableRef<T> ref(constant);
        try {
            // Just the cast error counts as a refusal. The prefix tells it apart from a successful
            // write, and the text after it shows whether the old constant survived: 2.0f written
            // to an int reference holding 1 gives "refused:1".
            ref.SetValueWithoutType(value);
        } catch (const engine::InvalidCastError&) {
            return "refused:" + ref.ToString();
        }
        return ref.ToString();
    };
}

TEST_P(VariableRefUntyped, TakesExactlyItsOwnType) {
    const UntypedCase& c = GetParam();
    EXPECT_EQ(c.write(c.value), c.refused ? "refused:" + c.text : c.text);
}

// No numeric conversion takes place, not even from int to float. An empty box is refused by int
// but accepted by text, where it replaces "old" with an empty string.
INSTANTIATE_TEST_SUITE_P(
    Values, VariableRefUntyped,
    testing::Values(
        UntypedCase{"IntFromInt", Into<int>(1), engine::Boxed(-3), false, "-3"},
        UntypedCase{"IntFromFloat", Into<int>(1), engine::Boxed(2.0f), true, "1"},
        UntypedCase{"IntFromBool", Into<int>(1), engine::Boxed(true), true, "1"},
        UntypedCase{"IntFromEmpty", Into<int>(1), engine::Boxed(), true, "1"},
        UntypedCase{"FloatFromFloat", Into<float>(1), engine::Boxed(0.25f), false, "0.25"},
        UntypedCase{"FloatFromInt", Into<float>(1), engine::Boxed(2), true, "1"},
        UntypedCase{"BoolFromBool", Into<bool>(false), engine::Boxed(true), false, "True"},
        UntypedCase{"ColorFromColor", Into<engine::Color>({}),
                    engine::Boxed(engine::Color(1, 0, 0.5f, 1)), false,
                    "RGBA(1.000, 0.000, 0.500, 1.000)"},
        UntypedCase{"ColorFromVector", Into<engine::Color>({}),
                    engine::Boxed(engine::Vector3(1, 0, 0)), true,
                    "RGBA(0.000, 0.000, 0.000, 1.000)"},
        UntypedCase{"TextFromText", Into<std::string>("old"), engine::Boxed("new"), false, "new"},
        // An empty value stands for no text.
        UntypedCase{"TextFromEmpty", Into<std::string>("old"), engine::Boxed(), false, ""},
        UntypedCase{"TextFromInt", Into<std::string>("old"), engine::Boxed(5), true, "old"},
        UntypedCase{"TextFromStringArray", Into<std::string>("old"),
                    engine::Boxed(engine::StringArray{"a"}), true, "old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VariableRefTest, UntypedReadsBoxTheSelectedValue) {
    EXPECT_EQ(VariableRef<int>(3).GetValueWithoutType(), engine::Boxed(3));
    EXPECT_EQ(VariableRef<std::string>("a").GetValueWithoutType(), engine::Boxed("a"));
    auto& flag = runtime.Assets().Create<BoolObject>("flag");
    flag._value = true;
    EXPECT_EQ(VariableRef<bool>::Of(flag).GetValueWithoutType(), engine::Boxed(true));
}

TEST_F(VariableRefTest, UntypedWritesReachTheAssetAndItsSubscribers) {
    auto& count = runtime.Assets().Create<IntObject>("count");
    int heard = 0;
    count.BindEvent(engine::Delegate<void(int)>::Lambda(&heard, [&](int v) { heard = v; }));
    auto ref = VariableRef<int>::Of(count);
    // Goes through the interface, as code would that does not know the value type.
    IValueWithoutTypeProvider& untyped = ref;
    untyped.SetValueWithoutType(engine::Boxed(12));
    EXPECT_EQ(count.Value(), 12);
    EXPECT_EQ(heard, 12);
    // The type check comes before the write, so the asset keeps 12.
    EXPECT_THROW(untyped.SetValueWithoutType(engine::Boxed(1.0f)), engine::InvalidCastError);
    EXPECT_EQ(count.Value(), 12);
}

// --- optional values

TEST(Optional, FlagAndValueAreIndependent) {
    struct Case {
        const char* name;
        Optional<float> optional;
        bool enabled;
        float value;
    };
    // Disabled by default construction, then given a value directly, to show that 2.5 stays
    // readable while the flag is off.
    Optional<float> disabledWithValue;
    disabledWithValue._value = 2.5f;
    const Case cases[] = {
        {"Default", Optional<float>(), false, 0.0f},
        {"Constructed", Optional<float>(1.5f), true, 1.5f},
        {"DisabledWithAValue", disabledWithValue, false, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.optional.Enabled(), c.enabled);
        // The conversion to bool reports the flag and the conversion to float gives the value, so
        // the two can disagree, as in the third case with false and 2.5.
        EXPECT_EQ(static_cast<bool>(c.optional), c.enabled);
        EXPECT_EQ(c.optional.Value(), c.value);
        EXPECT_EQ(static_cast<float>(c.optional), c.value);
    }
    EXPECT_EQ(Optional<int>(4).Value(), 4);
    // Constructing from a value sets the flag even if that value is 0.
    EXPECT_TRUE(Optional<int>(0).Enabled());
}

}  // namespace
