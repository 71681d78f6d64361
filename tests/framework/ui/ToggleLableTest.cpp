/*
 * Checks the two-way link between a bool value object and a toggle. A change of the source sets
 * the toggle and gives the inverted object the opposite active state, while UpdateSource carries a
 * change of the toggle back to the source. The counter of change notices shows that such a round
 * trip ends instead of looping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ToggleLable.h"
#include "framework/values/ValueObjects.h"

using tarnwick::Runtime::BoolObject;
using tarnwick::Runtime::UI::ToggleLable;

namespace {

class ToggleLableTest : public testing::Test {
protected:
    ToggleLable& Make() {
        // The label shows its source when it activates, at the end of this scope, so the fields
        // and the listener have to be set before that.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("switch");
        toggle = &object.Attach<engine::Toggle>();
        auto& label = object.Attach<ToggleLable>();
        label.m_source = source;
        label.m_invertedObject = inverted;
        label._onValueChanged.Add([this] { ++changes; });
        return label;
    }

    engine::Runtime runtime;
    BoolObject& source = runtime.Assets().Create<BoolObject>("haptics");
    engine::SceneObject& inverted = engine::SceneObject::Create("off_icon");
    engine::Toggle* toggle = nullptr;
    int changes = 0;
};

TEST_F(ToggleLableTest, TheToggleShowsTheValueAndTheInvertedObjectItsOpposite) {
    for (bool value : {true, false}) {
        source.SetValue(value);
        // Reset after SetValue, because the label from the previous pass still listens to the same
        // source and would add to the count.
        changes = 0;
        Make();
        EXPECT_EQ(toggle->IsSwitchedOn(), value);
        EXPECT_EQ(inverted.ActiveSelf(), !value);
        EXPECT_EQ(changes, 1) << "shown once at creation";
    }
}

TEST_F(ToggleLableTest, FollowsTheSourceWhileActiveButActivationDoesNotRefresh) {
    source.SetValue(true);
    ToggleLable& label = Make();
    source.SetValue(false);
    EXPECT_FALSE(toggle->IsSwitchedOn());
    EXPECT_TRUE(inverted.ActiveSelf());

    label.Owner().SetActive(false);
    // Missed while the label is inactive, so the toggle stays off after activation although the
    // source is true.
    source.SetValue(true);
    label.Owner().SetActive(true);
    EXPECT_FALSE(toggle->IsSwitchedOn()) << "activation binds without showing the value";
    EXPECT_TRUE(inverted.ActiveSelf());
    // One notice from creation and one from the change to false; activation adds none.
    EXPECT_EQ(changes, 2);
    // Going to false first makes the step back to true a real change, which the label then
    // follows.
    source.SetValue(false);
    source.SetValue(true);
    EXPECT_TRUE(toggle->IsSwitchedOn());
    EXPECT_FALSE(inverted.ActiveSelf());
}

TEST_F(ToggleLableTest, ATogglesChangeBoundToUpdateSourceGoesRoundOnce) {
    source.SetValue(true);
    ToggleLable& label = Make();
    int toggleNotices = 0;
    // Closes the circle from toggle to source to toggle. It ends because setting a value that is
    // already there sends no further notice.
    toggle->onValueChanged.Add([&](bool on) {
        ++toggleNotices;
        label.UpdateSource(on);
    });
    changes = 0;
    toggle->OnPointerClick({});
    EXPECT_FALSE(source.Value());
    EXPECT_FALSE(toggle->IsSwitchedOn());
    EXPECT_TRUE(inverted.ActiveSelf());
    EXPECT_EQ(toggleNotices, 1);
    EXPECT_EQ(changes, 2) << "once from the source's notice, once from UpdateSource";

    // A change of the source passes through the toggle and back once.
    source.SetValue(true);
    EXPECT_TRUE(toggle->IsSwitchedOn());
    EXPECT_EQ(toggleNotices, 2);
    EXPECT_TRUE(source.Value());
}

TEST_F(ToggleLableTest, AReadOnlySourceKeepsItsValueAndTheInvertedObjectFollowsIt) {
    auto log = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(log);
    source.SetValue(true);
    ToggleLable& label = Make();
    // Locked only after the value is set and the label is built, so that the rejected write is the
    // one under test.
    source._readonly = true;
    changes = 0;
    label.UpdateSource(false);
    EXPECT_TRUE(source.Value());
    EXPECT_FALSE(inverted.ActiveSelf());
    // The refused write logs one error and sends no notice from the source; the single change
    // comes from UpdateSource itself, which shows the value the source kept.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
    engine::Log::RemoveSink(log);
}

TEST_F(ToggleLableTest, WithoutAnInvertedObjectOnlyTheToggleFollows) {
    source.SetValue(false);
    engine::Toggle* on = nullptr;
    {
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("switch");
        on = &object.Attach<engine::Toggle>();
        // The inverted object is left unset here, and the label has to work without it.
        object.Attach<ToggleLable>().m_source = source;
    }
    EXPECT_FALSE(on->IsSwitchedOn());
    source.SetValue(true);
    EXPECT_TRUE(on->IsSwitchedOn());
    // The fixture's icon isn't linked to this label; if it were, a source of true would have
    // hidden it.
    EXPECT_TRUE(inverted.ActiveSelf());
}

}  // namespace
