#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/WorldLabel.h"
#include "framework/ui/NumberLabel.h"
#include "framework/values/FloatObject.h"
#include "framework/values/ValueObjects.h"

using tarnwick::Runtime::FloatObject;
using tarnwick::Runtime::IntObject;
using tarnwick::Runtime::StringObject;
using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::UI::NumberLabel;

namespace {

struct LabelKit {
    engine::Runtime runtime;
    FloatObject& floats = runtime.Assets().Create<FloatObject>("floats");
    IntObject& ints = runtime.Assets().Create<IntObject>("ints");
    engine::WorldLabel* text = nullptr;
    int changes = 0;

    // Built with its fields set before it activates.
    NumberLabel& Make(NumberLabel::ValueType type, const std::string& prefix = {},
                      bool withFloat = false, bool withInt = false, std::int32_t digits = 0) {
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("label");
        text = &object.AddComponent<engine::WorldLabel>();
        auto& label = object.AddComponent<NumberLabel>();
        label._text = engine::Ref<engine::TextLabel>(text);
        label._type = type;
        label._digitsAfterPoint = digits;
        label._prefix = VariableRef<std::string>(prefix);
        if (withFloat) label._floatSource = floats;
        if (withInt) label._intSource = ints;
        label._onValueChanged.Add([this] { ++changes; });
        return label;
    }
    const std::string& Shown() const { return text->Text(); }
};

struct FloatCase {
    float value;
    std::int32_t digits;
    const char* shown;
};

TEST(NumberLabel, FloatsShowFixedDecimalsRounded) {
    const FloatCase cases[] = {
        {2.46f, 1, "x2.5"},       {2.0f, 1, "x2.0"},    {2.7f, 0, "x3"},      {1.256f, 2, "x1.26"},
        {3.0f, 2, "x3.00"},       {-0.04f, 1, "x-0.0"}, {-12.5f, 0, "x-13"},  {7.25f, -3, "x7"},
        {1e9f, 0, "x1000000000"}, {0.1f, 3, "x0.100"},  {0.125f, 2, "x0.13"}, {9.96f, 1, "x10.0"},
        {-99.5f, 0, "x-100"},     {2.5f, 0, "x3"},      {0.5f, 0, "x1"},      {0.49f, 0, "x0"}};
    for (const FloatCase& c : cases) {
        LabelKit kit;
        NumberLabel& label = kit.Make(NumberLabel::ValueType::Float, "x", false, false, c.digits);
        label.UpdateValue(c.value);
        EXPECT_EQ(kit.Shown(), c.shown) << c.value << " with " << c.digits;
    }
    EXPECT_EQ(NumberLabel::FormatFixed(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(NumberLabel::FormatFixed(-std::numeric_limits<float>::infinity(), 2), "-Infinity");
}

TEST(NumberLabel, FollowsTheSourceOfItsTypeWhileActive) {
    LabelKit kit;
    kit.floats.SetValue(2.46f);
    kit.ints.SetValue(-5);
    NumberLabel& label = kit.Make(NumberLabel::ValueType::Float, "", true, true, 1);
    EXPECT_EQ(kit.Shown(), "2.5");
    kit.floats.SetValue(0.25f);
    EXPECT_EQ(kit.Shown(), "0.3");
    kit.ints.SetValue(8);
    EXPECT_EQ(kit.Shown(), "0.3");

    label.Owner().SetActive(false);
    kit.floats.SetValue(9.0f);
    EXPECT_EQ(kit.Shown(), "0.3");
    label.Owner().SetActive(true);
    EXPECT_EQ(kit.Shown(), "9.0");
    EXPECT_EQ(kit.changes, 3);
}

TEST(NumberLabel, AFloatLabelWithoutAFloatSourceFollowsTheIntegerOne) {
    LabelKit kit;
    kit.ints.SetValue(-5);
    kit.Make(NumberLabel::ValueType::Float, "", false, true, 2);
    EXPECT_EQ(kit.Shown(), "-5");
    kit.ints.SetValue(12);
    EXPECT_EQ(kit.Shown(), "12");
}

TEST(NumberLabel, AnIntLabelIgnoresItsFloatSource) {
    LabelKit kit;
    kit.floats.SetValue(4.5f);
    kit.ints.SetValue(3);
    kit.Make(NumberLabel::ValueType::Int, "", true, true);
    EXPECT_EQ(kit.Shown(), "3");
    kit.floats.SetValue(1.5f);
    EXPECT_EQ(kit.Shown(), "3");
}

TEST(NumberLabel, TextGoesBetweenPrefixAndPostfixAndFiresOnce) {
    LabelKit kit;
    NumberLabel& label = kit.Make(NumberLabel::ValueType::Int, "+");
    EXPECT_EQ(kit.Shown(), "");
    EXPECT_EQ(kit.changes, 0);
    label.UpdateValue(std::string("17"));
    EXPECT_EQ(kit.Shown(), "+17");
    EXPECT_EQ(kit.changes, 1);

    auto& postfix = kit.runtime.Assets().Create<StringObject>("postfix");
    postfix.SetValue(" kg");
    label._postfix = VariableRef<std::string>::Of(postfix);
    label.UpdateValue(std::int32_t{-5});
    EXPECT_EQ(kit.Shown(), "+-5 kg");
    engine::Destroy(postfix);
    label.UpdateValue(std::string("x"));
    EXPECT_EQ(kit.Shown(), "+x");
}

}  // namespace
