/*
 * Tests a label that shows a number or text between a prefix and a postfix and can follow a value
 * object. LabelKit owns the runtime and the sources, builds a label with the chosen fields and
 * counts its change callbacks. A label binds to its source when it activates, shows the current
 * value at once, and lets go when it deactivates or is destroyed. Tests therefore set the sources
 * before or after Make() depending on whether they want the first value or a later change.
 */
#include <gtest/gtest.h>

#include <cstdint>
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
    // Declared before the two value objects, because their initialisers create them through it.
    engine::Runtime runtime;
    FloatObject& floats = runtime.Assets().Create<FloatObject>("floats");
    IntObject& ints = runtime.Assets().Create<IntObject>("ints");
    engine::WorldLabel* text = nullptr;
    int changes = 0;

    // Built with its fields set before it activates.
    NumberLabel& Make(NumberLabel::ValueType type, const std::string& prefix = {},
                      bool withFloat = false, bool withInt = false, std::int32_t digits = 0) {
        // The scope ends when Make() returns, so the label has activated, and shown its source's
        // value if it has one, by the time the caller holds it. The callback is added before that,
        // so this first update counts in changes.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("label");
        text = &object.Attach<engine::WorldLabel>();
        auto& label = object.Attach<NumberLabel>();
        label._text = engine::Ref<engine::TextLabel>(text);
        label._type = type;
        label._digitsAfterPoint = digits;
        label._prefix = VariableRef<std::string>(prefix);
        if (withFloat) label._floatSource = floats;
        if (withInt) label._intSource = ints;
        label._onValueChanged.Add([this] { ++changes; });
        return label;
    }
    // Needs a prior Make(), which sets the pointer, and a label object that still exists.
    const std::string& Shown() const { return text->Text(); }
};

// The formatting itself has its table beside the formatter; the label puts it between its
// affixes with its own number of decimals, clamped the formatter's way.
TEST(NumberLabel, FloatsTakeItsDecimalsBetweenItsAffixes) {
    LabelKit kit;
    NumberLabel& label = kit.Make(NumberLabel::ValueType::Float, "x", false, false, 2);
    // 0.125 is exact in binary, so this is a true tie, and it rounds away from zero to 0.13.
    // Below, -3 decimals act as 0, and -12.5 likewise goes to -13.
    label.UpdateValue(0.125f);
    EXPECT_EQ(kit.Shown(), "x0.13");
    label._digitsAfterPoint = -3;
    label.UpdateValue(-12.5f);
    EXPECT_EQ(kit.Shown(), "x-13");
    EXPECT_EQ(kit.changes, 2);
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
    // The three are the first activation with 2.5, the change to 0.3 and the reactivation with
    // 9.0. The integer change and the float change made while inactive do not count.
    EXPECT_EQ(kit.changes, 3);
}

TEST(NumberLabel, AFloatLabelWithoutAFloatSourceFollowsTheIntegerOne) {
    LabelKit kit;
    kit.ints.SetValue(-5);
    // The two decimals asked for do not apply to the integer source: the text is -5, not -5.00.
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

// Deactivation undoes what activation bound, whatever the type or sources say by then.
TEST(NumberLabel, StopsFollowingWhatItBoundWhenTheSourceChangesWhileActive) {
    LabelKit kit;
    kit.ints.SetValue(4);
    NumberLabel& label = kit.Make(NumberLabel::ValueType::Int, "", false, true);
    EXPECT_EQ(kit.Shown(), "4");
    // The fields now name the float source, while the label is still bound to the integer one.
    // Deactivation has to release that earlier binding, or the 5 below would reach the text.
    label._type = NumberLabel::ValueType::Float;
    label._floatSource = kit.floats;
    label.Owner().SetActive(false);
    kit.ints.SetValue(5);
    EXPECT_EQ(kit.Shown(), "4");

    label.Owner().SetActive(true);  // now follows the float source only
    kit.ints.SetValue(6);
    kit.floats.SetValue(1.0f);
    // With 0 decimals, the float 1.0 shows as 1.
    EXPECT_EQ(kit.Shown(), "1");
}

TEST(NumberLabel, AGoneLabelIsNotCalledByTheSourceItFollowed) {
    LabelKit kit;
    NumberLabel& label = kit.Make(NumberLabel::ValueType::Int, "", false, true);
    // Clearing the field first means the label cannot find its source there when it goes. A
    // binding left behind would make SetValue(7) call into freed memory; the single change counted
    // is the one from activation.
    label._intSource = nullptr;
    engine::Destroy(label.Owner());
    kit.runtime.RunFrames(1);  // the label's memory goes here
    kit.ints.SetValue(7);
    EXPECT_EQ(kit.changes, 1);
}

TEST(NumberLabel, TextGoesBetweenPrefixAndPostfixAndFiresOnce) {
    LabelKit kit;
    NumberLabel& label = kit.Make(NumberLabel::ValueType::Int, "+");
    // Without a source, activation writes nothing, not even the prefix.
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
    // A destroyed postfix object reads as empty at once, without a frame in between, and the
    // update still goes through.
    engine::Destroy(postfix);
    label.UpdateValue(std::string("x"));
    EXPECT_EQ(kit.Shown(), "+x");
}

}  // namespace
