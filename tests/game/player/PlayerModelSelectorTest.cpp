#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/player/PlayerKit.h"

namespace {

using player_kit::FakeModel;
using player_kit::Kit;

struct SelectorKit : Kit {
    FakeModel* other = nullptr;
    FakeModel* hidden = nullptr;
    std::vector<int> counts;

    // The chosen model, a second one beside it and a third on an inactive object; the shared
    // count starts stale, as a previous level left it.
    void BuildModels() {
        engine::BuildScope scope;
        Build();
        model->_iconIndex = 3;
        model->_countPrefix = "x";
        auto& second = engine::SceneObject::Create("second", &root->GetTransform());
        other = &second.Attach<FakeModel>();
        other->_iconIndex = 5;
        auto& third = engine::SceneObject::Create("third", &root->GetTransform());
        hidden = &third.Attach<FakeModel>();
        third.SetActive(false);
        count.SetValue(7);
        count.BindEvent(tarnwick::Runtime::IEventBinder<std::int32_t>::Callback::Lambda(
            this, [this](std::int32_t value) { counts.push_back(value); }));
    }
};

TEST(PlayerModelSelector, PublishesTheChosenModelHidesTheOthersAndActivatesOnlyTheChosenOne) {
    SelectorKit kit;
    kit.BuildModels();
    kit.runtime.RunFrames(1);

    EXPECT_EQ(kit.icon.Value(), 3);
    EXPECT_EQ(kit.prefix.Value(), "x");
    EXPECT_TRUE(kit.model->Owner().ActiveSelf());
    EXPECT_FALSE(kit.other->Owner().ActiveSelf());
    EXPECT_TRUE(kit.other->journal.empty());
    // The zeroed count stands until the chosen model takes its first one.
    EXPECT_EQ(kit.counts, (std::vector<int>{0, 1}));
    EXPECT_EQ(kit.model->journal, (std::vector<std::string>{"activate", "count 1", "skin 0"}));
    EXPECT_EQ(kit.selector->Count(), 1);
    EXPECT_EQ(kit.selector->LevelNumber(), 1);
    EXPECT_EQ(&kit.selector->ModelController(), kit.model);
    EXPECT_EQ(&kit.selector->Rigidbody(), kit.body);
    EXPECT_EQ(&kit.selector->BaseCollider(), kit.baseCollider);
    // A model on an inactive object is not the selector's business.
    EXPECT_FALSE(kit.hidden->Owner().ActiveSelf());
    EXPECT_TRUE(kit.hidden->journal.empty());
}

TEST(PlayerModelSelector, AConstantCountWorksWithoutAnAsset) {
    Kit kit;
    {
        engine::BuildScope scope;
        kit.Build();
        kit.selector->_count = tarnwick::Runtime::VariableRef<std::int32_t>(42);
    }
    kit.runtime.RunFrames(1);
    EXPECT_EQ(kit.selector->Count(), 1);
    EXPECT_EQ(kit.count.Value(), 0) << "the asset is not touched";
}

TEST(PlayerModelSelector, TellsItsSubscribersOfEveryTriggerContactWithTheOtherCollider) {
    Kit kit;
    kit.BuildAndStart();
    std::vector<engine::Collider*> seen;
    kit.selector->onTrigger.Add(game::PlayerModelSelector::TriggerCallback::Lambda(
        &seen, [&seen](engine::Collider& other) { seen.push_back(&other); }));
    // A static trigger just below the falling body, with nothing that could evaluate.
    auto& floor = engine::SceneObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.6f, 0});
    auto& box = floor.Attach<engine::BoxCollider>();
    box.SetSize({4, 0.2f, 4});
    box.SetIsTrigger(true);
    kit.runtime.RunFrames(30);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], &box);
    // The player's own handler is subscribed too; the contact had nothing to evaluate.
    EXPECT_EQ(kit.selector->onTrigger.Count(), 2);
    EXPECT_EQ(kit.selector->Count(), 1);
    EXPECT_TRUE(kit.haptics->Played().empty());
}

}  // namespace
