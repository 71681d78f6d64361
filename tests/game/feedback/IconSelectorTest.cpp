/*
 * Checks that the selector keeps exactly one of its targets active, the one whose index equals the
 * value of its source, and none when the value is no valid index. Make wires four child objects to
 * one shared integer, the tests change that integer, and Shown turns the active flags into a
 * string to compare.
 */
#include "game/feedback/IconSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/values/ValueObjects.h"

using game::IconSelector;
using tarnwick::Runtime::IntObject;

namespace {

class IconSelectorTest : public testing::Test {
protected:
    IconSelector& Make(std::int32_t value) {
        source.SetValue(value);
        // The source already holds its value and the targets are added before the scope closes, so
        // the selector finds both when it starts. The order of the names fixes the indexes: crowd
        // is 0 and ghost is 3.
        engine::BuildScope scope;
        engine::SceneObject& root = engine::SceneObject::Create("icons");
        auto& selector = root.Attach<IconSelector>();
        selector._source = &source;
        for (const char* name : {"crowd", "knight", "robot", "ghost"})
            selector._targets.emplace_back(engine::SceneObject::Create(name, &root.GetTransform()));
        return selector;
    }
    // "1010": the second and fourth shown.
    static std::string Shown(const IconSelector& selector) {
        std::string shown;
        for (const auto& target : selector._targets) shown += target->ActiveSelf() ? '1' : '0';
        return shown;
    }

    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    IntObject& source = runtime.Assets().Create<IntObject>("modelIcon");
};

TEST_F(IconSelectorTest, ShowsOnlyTheTargetAtTheValue) {
    IconSelector& selector = Make(2);
    EXPECT_EQ(Shown(selector), "0010");
    source.SetValue(0);
    EXPECT_EQ(Shown(selector), "1000");
    source.SetValue(3);
    EXPECT_EQ(Shown(selector), "0001");
}

TEST_F(IconSelectorTest, FollowsTheValueOnlyWhileActive) {
    IconSelector& selector = Make(1);
    // While disabled, the selector misses the change to 3 and leaves target 1 showing; enabling it
    // must read the source again, as no further change arrives.
    selector.SetEnabled(false);
    source.SetValue(3);
    EXPECT_EQ(Shown(selector), "0100");
    selector.SetEnabled(true);
    EXPECT_EQ(Shown(selector), "0001") << "the current value is shown on activation";
}

TEST_F(IconSelectorTest, AValueOutsideTheTargetsShowsNoneAndSaysSo) {
    IconSelector& selector = Make(1);
    // Four is one past the last index, 3, and -1 lies just below the first, so both edges are
    // covered. Each logs its own error, and a valid value afterwards shows an icon again.
    source.SetValue(4);
    EXPECT_EQ(Shown(selector), "0000");
    source.SetValue(-1);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "IconSelector on 'icons': no icon at index 4, the value must be an index of its "
                  "4 targets",
                  "IconSelector on 'icons': no icon at index -1, the value must be an index of "
                  "its 4 targets"}));
    source.SetValue(0);
    EXPECT_EQ(Shown(selector), "1000");
}

}  // namespace
