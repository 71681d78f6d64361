/*
 * Checks how a platform element finds its modifiers and how a modifier can take over the element's
 * evaluation. The first test uses small modifiers of its own to show order, activity and lookup by
 * type. The rest follow a start platform: it returns counts unchanged until a start request
 * arrives while the level state is true, and its next contact then shatters it and answers with
 * the start count. Requests arrive through an event that the modifier is bound to only while
 * active.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "framework/audio/AudioEvent.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformModifier.h"
#include "game/platforms/StartPlatform.h"

namespace {

// Counts its Init calls and replaces the evaluation with one of its own.
class Doubling : public game::PlatformModifier {
public:
    int inits = 0;
    std::int32_t Twice(std::int32_t i) { return i * 2; }

protected:
    void Init() override {
        ++inits;
        // Puts this object's Twice in place of the element's current evaluation. There is one
        // slot, so a modifier initialised later overwrites an earlier one.
        _owner->SetEvaluation(game::PlatformBase::Evaluation::Of<&Doubling::Twice>(this));
    }
};

// Doubles just like its base. It exists as a second type, to show that lookup does not accept a
// derived class for its base.
class Tripling final : public Doubling {};

TEST(PlatformModifier, ElementsWireTheirActiveModifiersInHierarchyOrder) {
    engine::Runtime runtime;
    game::Platform* platform = nullptr;
    Doubling* own = nullptr;
    Tripling* child = nullptr;
    Doubling* hidden = nullptr;
    {
        // Holds the wiring back until the whole hierarchy stands, so that the platform also finds
        // modifiers attached after it and on its children.
        engine::BuildScope scope;
        auto& root = engine::SceneObject::Create("element");
        platform = &root.Attach<game::Platform>();
        own = &root.Attach<Doubling>();
        child = &engine::SceneObject::Create("child", &root.GetTransform()).Attach<Tripling>();
        auto& off = engine::SceneObject::Create("off", &root.GetTransform());
        // Switched off before the modifier is attached, so that modifier is not on an active
        // object when the scope closes.
        off.SetActive(false);
        hidden = &off.Attach<Doubling>();
    }
    // The modifier on the inactive child is left out: it gets no Init call and no platform.
    ASSERT_EQ(platform->Modifiers().size(), 2u);
    EXPECT_TRUE(platform->Modifiers()[0].Is(own));
    EXPECT_TRUE(platform->Modifiers()[1].Is(child));
    EXPECT_EQ(own->inits, 1);
    EXPECT_EQ(hidden->inits, 0);
    EXPECT_EQ(hidden->GetPlatform(), nullptr);
    EXPECT_EQ(child->GetPlatform(), platform);
    // The last replacement in hierarchy order wins.
    EXPECT_EQ(platform->Evaluate(4), 8);

    // Exact types only: a Tripling is no Doubling here.
    Doubling* found = nullptr;
    EXPECT_TRUE(platform->TryGetModifier(found));
    EXPECT_EQ(found, own);
    Tripling* tripling = nullptr;
    EXPECT_TRUE(platform->TryGetModifier(tripling));
    EXPECT_EQ(tripling, child);
    EXPECT_FALSE(platform->HasModifier<game::StartPlatform>());
    game::StartPlatform* start = nullptr;
    EXPECT_FALSE(platform->TryGetModifier(start));
    EXPECT_EQ(start, nullptr);
}

// The assets a start platform needs, a template that builds one, and a count of the level starts
// it raises. The template and the binding both hold this object's address, so a kit must stay
// where it was created.
struct StartKit {
    engine::Runtime runtime;
    tarnwick::Runtime::BoolObject& levelState =
        runtime.Assets().Create<tarnwick::Runtime::BoolObject>("level_state");
    tarnwick::Runtime::EventObject<>& request =
        runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("start_request");
    tarnwick::Runtime::EventObject<>& started =
        runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("level_start");
    engine::Template<game::StartPlatform> start{
        "start", [this](engine::SceneObject& root) -> game::StartPlatform& {
            // Attached ahead of the platform on the same object, so the modifier cannot rely on
            // the platform being there first.
            auto& modifier = root.Attach<game::StartPlatform>();
            modifier._levelState = levelState;
            modifier._onLevelStartRequest = request;
            modifier._onLevelStart = started;
            auto& platform = root.Attach<game::Platform>();
            platform._visualModel = engine::SceneObject::Create("model", &root.GetTransform());
            return modifier;
        }};
    int starts = 0;
    void CountStart() { ++starts; }

    StartKit() {
        started.BindEvent(
            tarnwick::Runtime::IEventBinder<>::Callback::Of<&StartKit::CountStart>(this));
    }
};

TEST(StartPlatform, StandsForItsPlatformFromTheMomentItExists) {
    StartKit kit;
    game::StartPlatform& start = engine::BuildFrom(kit.start);
    // No frame has run since the build, so the link to the platform must already exist when
    // BuildFrom returns.
    ASSERT_NE(start.GetPlatform(), nullptr);
    EXPECT_EQ(start.GetPlatform(), start.Owner().FindComponent<game::Platform>());
    EXPECT_TRUE(start.GetPlatform()->HasModifier<game::StartPlatform>());
}

TEST(StartPlatform, BouncesFlatUntilAnHonouredRequestThenShattersWithTheStartCount) {
    StartKit kit;
    game::StartPlatform& start = engine::BuildFrom(kit.start);
    game::PlatformBase& platform = *start.GetPlatform();
    // With a number of 3, an ordinary platform would answer a count of 1 with -2. The answers of 1
    // and later 10 therefore come from the modifier.
    platform.SetNumber(3);

    EXPECT_EQ(platform.Evaluate(1), 1);
    EXPECT_TRUE(platform._visualModel->ActiveSelf());

    // While the level state is false a request is dropped, not kept for later: no start is counted
    // and the platform goes on bouncing.
    kit.levelState.SetValue(false);
    kit.request.Invoke();
    EXPECT_EQ(kit.starts, 0);
    EXPECT_EQ(platform.Evaluate(1), 1);

    kit.levelState.SetValue(true);
    kit.request.Invoke();
    EXPECT_EQ(kit.starts, 1);
    // The request alone does not shatter the platform; that waits for the next contact.
    EXPECT_TRUE(platform._visualModel->ActiveSelf());
    // Until that contact, a further request is honoured too and raises the start event again.
    kit.request.Invoke();
    EXPECT_EQ(kit.starts, 2);

    EXPECT_EQ(platform.Evaluate(1), 10);
    EXPECT_FALSE(platform._visualModel->ActiveSelf());
    EXPECT_EQ(platform.Color(), engine::Color::Clear());
}

TEST(StartPlatform, OnlyTheContactThatStartsTheFallSounds) {
    StartKit kit;
    auto& sound = kit.runtime.Assets().Create<tarnwick::Runtime::Audio::AudioEvent>("start");
    int heard = 0;
    sound.BindEvent(tarnwick::Runtime::Audio::AudioEvent::Callback::Lambda(
        &heard, [&heard](const tarnwick::Runtime::Audio::AudioEventData&) { ++heard; }));
    game::StartPlatform& start = engine::BuildFrom(kit.start);
    // Assigned after the build and still heard below, so the sound does not have to be set while
    // the platform is being built.
    start._onEvaluation = sound;
    game::PlatformBase& platform = *start.GetPlatform();
    platform.Evaluate(1);
    EXPECT_EQ(heard, 0) << "bouncing on the waiting platform is silent";
    kit.levelState.SetValue(true);
    kit.request.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(platform.Evaluate(1), 10);
    EXPECT_EQ(heard, 1);
}

TEST(StartPlatform, ListensForRequestsOnlyWhileActive) {
    StartKit kit;
    kit.levelState.SetValue(true);
    game::StartPlatform& start = engine::BuildFrom(kit.start);
    // Deactivating drops the binding to the request event, and activating again makes a new one,
    // so the same event works once more.
    start.Owner().SetActive(false);
    kit.request.Invoke();
    EXPECT_EQ(kit.starts, 0);
    start.Owner().SetActive(true);
    kit.request.Invoke();
    EXPECT_EQ(kit.starts, 1);
}

// Deactivation undoes the binding activation made, even when the request event changed since.
TEST(StartPlatform, LetsGoOfTheRequestItBoundWhenTheFieldChangesWhileActive) {
    StartKit kit;
    kit.levelState.SetValue(true);
    auto& other = kit.runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("other_request");
    game::StartPlatform& start = engine::BuildFrom(kit.start);
    // The field now names the other event while the binding is still on the first. Unbinding
    // through the field would leave the first one connected.
    start._onLevelStartRequest = other;
    start.Owner().SetActive(false);
    kit.request.Invoke();
    EXPECT_EQ(kit.starts, 0);

    // Activation binds whatever event the field holds at that moment, which is now the other one.
    start.Owner().SetActive(true);
    other.Invoke();
    EXPECT_EQ(kit.starts, 1);
    engine::Destroy(start.Owner());
    kit.runtime.RunFrames(1);  // the platform's memory goes here
    // A binding left on either event would now call into an object that no longer exists.
    kit.request.Invoke();
    other.Invoke();
    EXPECT_EQ(kit.starts, 1);
}

}  // namespace
