/*
 * Drives a game::Player through a kit and checks what contacts, frames and physics steps do to its
 * count, its model's journal, its haptics and the win and fail tallies. Most contact tests give a
 * started player a count, build an element with a trigger box and a hitbox, and hand its collider
 * straight to HandleContact; two let the body really fall into the triggers. The frame tests move
 * the model or the body, run the runtime and read back the camera target or the velocity. Journals
 * are compared whole, so an extra, missing or swapped entry fails a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Errors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "framework/physics/Hitbox.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/IEvaluable.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "tests/game/player/PlayerKit.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

using engine::HapticKind;
using engine::Vector3;
using game::MultAction;
using player_kit::Kit;
using Hitbox = tarnwick::Runtime::Interactions::Hitbox;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// An element that is not a tower element: it adds five and has no colour.
class Bonus final : public engine::Component, public game::IEvaluable {
public:
    int evaluations = 0;
    // With 3 coming in the result is 8; the tally lets a test prove that a contact did not
    // evaluate it.
    std::int32_t Evaluate(std::int32_t in) override {
        ++evaluations;
        return in + 5;
    }
};

// A hitbox owner that cannot evaluate.
class Decoration final : public engine::Component {};

// Kit is the base, so its runtime already exists when `red` and `win` are created from it.
struct ContactKit : Kit {
    engine::Material& red = runtime.Assets().Create<engine::Material>("red");
    tarnwick::Runtime::EventObject<>& win =
        runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("win");
    int wins = 0;

    ContactKit() {
        // The expected journals show this colour as "100,0,0,100".
        red.SetMainColor({1, 0, 0, 1});
        // The callback captures this kit's address, so a kit must stay where it was built while
        // the event can be raised.
        win.BindEvent(
            tarnwick::Runtime::IEventBinder<>::Callback::Lambda(this, [this] { ++wins; }));
    }

    // Starts the player and gives it `count`, as if it had fallen this far; the journal and the
    // haptics start empty.
    void Start(std::int32_t count, bool withFinisher = true) {
        BuildAndStart(withFinisher);
        selector->SetCount(count);
        // Clearing comes last, so anything that starting the player or setting its count recorded
        // is dropped before the test acts.
        model->journal.clear();
        haptics->Clear();
    }

    // A trigger box with a hitbox naming `owner` (or no hitbox when `owner` is null).
    static engine::BoxCollider& Box(engine::SceneObject& object) {
        // Just the collider is attached here; callers that want a hitbox add it themselves. The
        // box is flat, 0.2 high, and a trigger.
        auto& box = object.Attach<engine::BoxCollider>();
        box.SetSize({2, 0.2f, 2});
        box.SetIsTrigger(true);
        return box;
    }
    template <class T>
    T& Element(const char* name, Vector3 at = {0, -50, 0}) {
        // The scope stays open until the element, its collider and its hitbox are linked, so none
        // of them is half wired when it closes.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create(name);
        // The default spot is 50 down, far below the -1 used by the tests that want a real fall
        // into the trigger.
        object.GetTransform().SetPosition(at);
        auto& element = object.Attach<T>();
        auto& hitbox = object.Attach<Hitbox>();
        hitbox.collider = Box(object);
        hitbox.SetOwner(&element);
        // Bonus has no `_hitbox` field, so this must be decided at compile time; a plain `if`
        // would not build for it.
        if constexpr (std::is_base_of_v<game::PlatformBase, T>) element._hitbox = hitbox;
        return element;
    }
    game::Platform& Ring(std::int32_t number, Vector3 at = {0, -50, 0}) {
        auto& ring = Element<game::Platform>("ring", at);
        ring.SetNumber(number);
        return ring;
    }
    // Both signs share the same red, so a journal tells whether a colour was taken but not which
    // of the two materials gave it. Without colour both materials are null, and the action goes
    // straight into its field instead of through SetActionAndNumber.
    game::Multiplier& Gate(MultAction action, std::int32_t number, bool coloured = true) {
        auto& gate = Element<game::Multiplier>("gate");
        gate._positiveMaterial = coloured ? &red : nullptr;
        gate._negativeMaterial = coloured ? &red : nullptr;
        if (coloured)
            gate.SetActionAndNumber(action, number);
        else
            gate._action = action, gate.SetNumber(number);
        return gate;
    }
    game::FinishPlatform& Finish(Vector3 at = {0, -50, 0}) {
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("finish");
        object.GetTransform().SetPosition(at);
        auto& element = object.Attach<game::Platform>();
        auto& hitbox = object.Attach<Hitbox>();
        hitbox.collider = Box(object);
        // The hitbox names the Platform as its owner, while the FinishPlatform sits beside it on
        // the same object. A test can still pass the returned finish to Touch, because the
        // collider is looked up on that shared object.
        hitbox.SetOwner(&element);
        element._hitbox = hitbox;
        auto& finish = object.Attach<game::FinishPlatform>();
        finish._onLevelWin = win;
        auto& target = engine::SceneObject::Create("finish_target");
        finish._cameraTarget =
            target.Attach<tarnwick::Runtime::Cameras::TriDimensional::CameraTarget>();
        return finish;
    }
    // The result is dereferenced unchecked, so the element's object must carry a collider, as
    // those from Element and Finish do.
    static engine::Collider& ColliderOf(engine::Component& element) {
        return *element.Owner().FindComponent<engine::Collider>();
    }
    // Calls the player directly, with no physics step in between, so the effects can be checked on
    // the next line and the order of contacts is the order of the calls.
    void Touch(engine::Component& element) { player->HandleContact(ColliderOf(element)); }
};

std::vector<std::string> Journal(std::initializer_list<const char*> lines) {
    // Pointers to literals cannot turn into strings themselves, so these braces pick the
    // iterator-range constructor and give one string per literal.
    return {lines.begin(), lines.end()};
}

// --- the contact table

TEST(PlayerContact, AColliderWithoutHitboxOrWithAnOwnerThatCannotEvaluateChangesNothing) {
    ContactKit kit;
    kit.Start(7);
    // First collider: no hitbox on its object at all.
    auto& bare = engine::SceneObject::Create("bare");
    kit.player->HandleContact(ContactKit::Box(bare));
    auto& decorated = engine::SceneObject::Create("decorated");
    auto& decoration = decorated.Attach<Decoration>();
    // Second collider: a hitbox is found, but its owner is not an IEvaluable.
    decorated.Attach<Hitbox>().SetOwner(&decoration);
    kit.player->HandleContact(ContactKit::Box(decorated));
    // A hitbox on the collider's parent does not count: the look-up is on the collider's object.
    auto& bonus = kit.Element<Bonus>("bonus");
    auto& child = engine::SceneObject::Create("child", &bonus.GetTransform());
    kit.player->HandleContact(ContactKit::Box(child));

    EXPECT_EQ(bonus.evaluations, 0);
    EXPECT_EQ(kit.selector->Count(), 7);
    EXPECT_TRUE(kit.model->journal.empty());
    EXPECT_TRUE(kit.haptics->Played().empty());
    EXPECT_EQ(kit.fails, 0);
}

// `count` is what the player holds before the contact and `after` what it must hold afterwards. A
// ring ignores `action`, and a bonus ignores both `action` and `number`, so those rows leave them
// at zero.
struct ContactCase {
    const char* name;
    // "ring", "gate", "plain" (a gate with no material, so no colour) or "bonus".
    const char* element;
    MultAction action;
    std::int32_t number;
    std::int32_t count;
    std::vector<std::string> journal;
    std::int32_t after;
};

// GoogleTest finds this by the argument's type and prints the case name in failures; it has to
// stay in the same namespace as ContactCase.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerContactTable : public testing::TestWithParam<ContactCase> {};

// One touch per case. Each row has to end with a living player and one light impact, so a row
// whose result kills the player does not belong in this table.
TEST_P(PlayerContactTable, EvaluatesThenColoursOnGrowthOnlyThenCountsAndBounces) {
    const ContactCase& c = GetParam();
    ContactKit kit;
    kit.Start(c.count);
    const std::string kind = c.element;
    engine::Component* element = nullptr;
    // Any kind other than "ring", "gate" or "plain" falls through to the bonus.
    if (kind == "ring")
        element = &kit.Ring(c.number);
    else if (kind == "gate" || kind == "plain")
        element = &kit.Gate(c.action, c.number, kind == "gate");
    else
        element = &kit.Element<Bonus>("bonus");
    kit.Touch(*element);

    EXPECT_EQ(kit.model->journal, c.journal);
    EXPECT_EQ(kit.selector->Count(), c.after);
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>{HapticKind::LightImpact});
    EXPECT_EQ(kit.fails, 0);
    EXPECT_FALSE(kit.player->Dead());
}

// Growth means strictly greater than before. Red 10 × 2 = 20 takes the colour; 20 ÷ 2 = 10 and 9 +
// 0 = 9 do not. A ring subtracts its number: 12 - 5 = 7, and 3 - (-4) = 7 grows. At the top,
// 2147483646 doubled is held at 2147483647, still one more than before, while 2147483647 + 5 is
// held at the same value and so counts as no growth.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerContactTable,
    testing::Values(
        ContactCase{"red_gate_grows", "gate", MultAction::Mult, 2, 10,
                    Journal({"colour 100,0,0,100", "count 20"}), 20},
        ContactCase{"red_gate_shrinks", "gate", MultAction::Div, 2, 20, Journal({"count 10"}), 10},
        ContactCase{"red_gate_keeps_the_count", "gate", MultAction::Add, 0, 9, Journal({"count 9"}),
                    9},
        ContactCase{"clear_gate_grows", "plain", MultAction::Add, 5, 3, Journal({"count 8"}), 8},
        // A ring platform with a negative number grows the count; it has no material, so no
        // colour.
        ContactCase{"clear_ring_grows", "ring", {}, -4, 3, Journal({"count 7"}), 7},
        ContactCase{"ring_shrinks", "ring", {}, 5, 12, Journal({"count 7"}), 7},
        ContactCase{"not_a_tower_element", "bonus", {}, 0, 3, Journal({"count 8"}), 8},
        // Counts stop at the top of the range: the doubling still grows, the next gate cannot.
        ContactCase{"doubling_stops_at_the_top", "gate", MultAction::Mult, 2, kMax - 1,
                    Journal({"colour 100,0,0,100", "count 2147483647"}), kMax},
        ContactCase{"adding_at_the_top_is_no_growth", "gate", MultAction::Add, 5, kMax,
                    Journal({"count 2147483647"}), kMax}));

TEST(PlayerContact, ABounceStopsTheBodyAndPushesItUpByForceTimesStepOverMass) {
    ContactKit kit;
    kit.Start(3);
    kit.body->SetVelocity({0, -12, 0});
    // The ring takes 3 down to 2, so the player survives and bounces.
    kit.Touch(kit.Ring(1));
    // The impulse shows in the velocity after a step. The result is about 3.8; if the old fall of
    // -12 were kept it would be near -8.2.
    kit.runtime.RunFrames(1);
    // 200 × 0.02 ÷ 1, less one step of gravity.
    EXPECT_NEAR(kit.body->Velocity().y, 4.0f - 9.81f * 0.02f, 1e-3f);
}

TEST(PlayerContact, DeathComesOnceWithItsEventHapticAndTheModelsDeath) {
    ContactKit kit;
    kit.Start(7);
    // 7 - 7 = 0, and a count of zero is already death.
    kit.Touch(kit.Ring(7));
    EXPECT_TRUE(kit.player->Dead());
    EXPECT_EQ(kit.fails, 1);
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>{HapticKind::MediumImpact});
    EXPECT_EQ(kit.model->journal, Journal({"die"}));
    EXPECT_EQ(kit.selector->Count(), 7) << "the failing count is not stored";

    // Later contacts find the level over: nothing is raised, evaluated or stored.
    auto& sub = kit.Gate(MultAction::Sub, 10);
    auto& add = kit.Gate(MultAction::Add, 10);
    // Evaluated, these would give 7 - 10 = -3 and 7 + 10 = 17, so a second death or a revived
    // count would show below.
    kit.Touch(sub);
    kit.Touch(add);
    EXPECT_EQ(kit.fails, 1);
    EXPECT_EQ(kit.haptics->Played().size(), 1u);
    EXPECT_EQ(kit.model->journal, Journal({"die"}));
    EXPECT_EQ(kit.selector->Count(), 7);
    EXPECT_TRUE(add._hitbox->collider->Enabled()) << "the gate was never evaluated";
}

TEST(PlayerContact, TheFinishDiscardsTheCountAndHandsTheBodyOverWithoutABounce) {
    ContactKit kit;
    kit.Start(12);
    auto& finish = kit.Finish();
    kit.Touch(finish);
    EXPECT_EQ(kit.wins, 1);
    EXPECT_TRUE(finish.Evaluated());
    EXPECT_TRUE(kit.player->Finishing());
    EXPECT_EQ(kit.selector->Count(), 12);
    EXPECT_TRUE(kit.model->journal.empty());
    // Only the finish's own haptic: no bounce.
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>{HapticKind::MediumImpact});

    kit.Touch(finish);
    // A ring of 12 would bring the count to 0 and kill a player that was still in play; the second
    // touch of the finish must not raise another win either.
    kit.Touch(kit.Ring(12));
    EXPECT_EQ(kit.wins, 1);
    EXPECT_EQ(kit.fails, 0);
    EXPECT_FALSE(kit.player->Dead());
    EXPECT_EQ(kit.selector->Count(), 12);
}

TEST(PlayerContact, TheFinishNeedsAFinisherButWinsBeforeItAsks) {
    ContactKit kit;
    kit.Start(4, /*withFinisher=*/false);
    auto& finish = kit.Finish();
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    try {
        kit.Touch(finish);
        FAIL() << "no exception";
    } catch (const engine::MissingReferenceError& e) {
        EXPECT_STREQ(e.what(), "Module of type game::PlayerFinisher not found on game::Player");
    }
    // The win event has already been raised when the look-up for the finisher throws, so the win
    // stands in spite of the exception.
    EXPECT_EQ(kit.wins, 1);
    EXPECT_EQ(kit.selector->Count(), 4);
}

// Contacts of one physics step arrive one after another; the first that ends the level decides.
TEST(PlayerContact, InOnePhysicsStepTheFirstEndOfTheLevelWins) {
    {
        // Each order gets a kit of its own, since a player whose level has ended ignores what
        // follows. In both, the ring would take 3 to 0.
        ContactKit kit;
        kit.Start(3);
        kit.Touch(kit.Ring(3));
        kit.Touch(kit.Finish());
        EXPECT_EQ(kit.fails, 1);
        EXPECT_EQ(kit.wins, 0) << "a dead body does not reach the finish";
    }
    {
        ContactKit kit;
        kit.Start(3);
        kit.Touch(kit.Finish());
        kit.Touch(kit.Ring(3));
        EXPECT_EQ(kit.wins, 1);
        EXPECT_EQ(kit.fails, 0) << "a finished body does not die";
    }
}

TEST(PlayerContact, ARingAndTheFinishEnteredInTheSameStepEndTheLevelOnce) {
    ContactKit kit;
    kit.Start(2);
    // Both triggers straddle the spot the body falls into during one step.
    kit.Ring(2, {0, -1.0f, 0});
    kit.Finish({0, -1.0f, 0});
    kit.runtime.RunFrames(40);
    // Which trigger is reported first is left open, so the sum is checked and not the winner. The
    // count stays 2 either way: a failing count is not stored and the finish discards its own.
    EXPECT_EQ(kit.wins + kit.fails, 1);
    EXPECT_EQ(kit.selector->Count(), 2);
}

TEST(PlayerContact, ARealFallThroughAGateBouncesTheBody) {
    ContactKit kit;
    kit.Start(3);
    // The gate is built at the far default spot and then moved into the path of the fall.
    kit.Gate(MultAction::Mult, 3).GetTransform().SetPosition({0, -1.0f, 0});
    kit.runtime.RunFrames(40);
    // 3 × 3 = 9; a second evaluation during the same pass would have made it 27.
    EXPECT_EQ(kit.selector->Count(), 9);
    EXPECT_EQ(kit.model->journal, Journal({"colour 100,0,0,100", "count 9"}));
    EXPECT_EQ(kit.haptics->Played(), std::vector<HapticKind>{HapticKind::LightImpact});
}

// --- camera target and fall

TEST(PlayerFrame, TheCameraTargetFollowsTheLowestHeightPlusTheOffset) {
    Kit kit;
    {
        engine::BuildScope scope;
        kit.Build();
        // Starting at 100 keeps the lowest height recorded in the first frame above the heights
        // below, so that 10 already counts as a new low.
        kit.root->GetTransform().SetPosition({0, 100, 0});
        kit.body->SetIsMovedByCode(true);
    }
    kit.runtime.RunFrames(1);
    kit.player->_cameraOffset = {0, 2, 0};
    kit.cameraTarget->GetTransform().SetPosition({3, 40, -4});
    std::vector<float> heights;
    // The lowest height goes 10, 10, 8, 8, since 12 and 9 are rises and are ignored. With the
    // offset of 2 the target stands at 12, 12, 10, 10.
    for (float y : {10.0f, 12.0f, 8.0f, 9.0f}) {
        kit.model->GetTransform().SetPosition({0, y, 0});
        kit.runtime.RunFrames(1);
        heights.push_back(kit.cameraTarget->GetTransform().Position().y);
        EXPECT_FLOAT_EQ(kit.cameraTarget->GetTransform().Position().x, 3.0f);
        EXPECT_FLOAT_EQ(kit.cameraTarget->GetTransform().Position().z, -4.0f);
    }
    EXPECT_EQ(heights, (std::vector<float>{12, 12, 10, 10}));
    EXPECT_FLOAT_EQ(kit.player->LowestSegmentsY(), 8.0f);
}

TEST(PlayerFrame, HorizontalOffsetsAddUpFromFrameToFrame) {
    Kit kit;
    kit.BuildAndStart();
    kit.body->SetIsMovedByCode(true);
    // Unlike the height, which is set afresh from the lowest point, x and z are added to where the
    // target already stands: three frames give 3 × 1 = 3 and 3 × -0.5 = -1.5.
    kit.player->_cameraOffset = {1, 0, -0.5f};
    kit.cameraTarget->GetTransform().SetPosition({0, 0, 0});
    kit.model->GetTransform().SetPosition({0, 5, 0});
    kit.runtime.RunFrames(3);
    const Vector3 at = kit.cameraTarget->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, -1.5f);
}

struct FallCase {
    const char* name;
    float startSpeed;
    bool engineGravity;
    float after;
};

void PrintTo(const FallCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerFall : public testing::TestWithParam<FallCase> {};

// With gravity at -10 and a step of 0.02, the engine's own pull is -0.2 and the player's extra
// pull is -0.3, one and a half times as much. A falling body goes from -1 to -1.3, or to -1.5 with
// both. The extra pull needs a downward speed, so a body at rest or rising gets none: 1 becomes
// 0.8 by engine gravity alone.
TEST_P(PlayerFall, FallingBodiesGainTheMultipleOfGravityEachStep) {
    const FallCase& c = GetParam();
    Kit kit;
    kit.BuildAndStart();
    engine::Physics::SetGravity({0, -10, 0});
    kit.body->SetAffectedByGravity(c.engineGravity);
    kit.body->SetVelocity({0, c.startSpeed, 0});
    kit.runtime.RunFrames(1);
    EXPECT_NEAR(kit.body->Velocity().y, c.after, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFall,
                         testing::Values(FallCase{"falling", -1.0f, false, -1.3f},
                                         FallCase{"falling_with_gravity", -1.0f, true, -1.5f},
                                         FallCase{"rising", 1.0f, false, 1.0f},
                                         FallCase{"resting", 0.0f, false, 0.0f},
                                         FallCase{"rising_with_gravity", 1.0f, true, 0.8f}));

TEST(PlayerFrame, SteadyFramesAllocateNothing) {
    Kit kit;
    kit.BuildAndStart();
    kit.player->_cameraOffset = {0, 2, 0};
    // Warm-up frames let first-time allocations happen before the count begins, and get the body
    // falling so that the pull applies.
    kit.runtime.RunFrames(3);
    const std::size_t before = alloccount::Allocations();
    for (int i = 0; i < 60; ++i) {
        // The player's methods are called directly, so what the engine allocates in a frame of its
        // own is not measured.
        kit.player->OnPhysicsStep(player_kit::kStep);
        kit.player->OnFrame(player_kit::kStep);
    }
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // Sixty pulls of 1.5 × 9.81 × 0.02 add up to about -17.7; a step that returned early would
    // allocate nothing too, but would not get here.
    EXPECT_LT(kit.body->Velocity().y, -10.0f) << "the fall pull really ran";
}

}  // namespace
