/*
 * Checks what platforms and gates do with a count: the number they answer, when they shatter, and
 * what they show and sound like. A table drives the arithmetic through Evaluate, with a plain
 * platform subtracting its number and a gate applying its action. The tests after it cover the
 * warning for a zero divisor, evaluations called directly, labels, materials and contact sounds.
 * The last one calls the saturating arithmetic on its own. Most tests build their elements with a
 * Kit, which supplies the labels, materials and hitboxes they look at.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/render/MeshDrawer.h"
#include "engine/services/Log.h"
#include "framework/audio/AudioCancellerObject.h"
#include "framework/audio/AudioEvent.h"
#include "game/platforms/CountArithmetic.h"
#include "game/platforms/MultAction.h"
#include "tests/game/platforms/PlatformKit.h"

using game::MultAction;
using platform_kit::Kit;

namespace {

// The ends of the count's range, where results are held instead of wrapping.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One contact: the element to build, the count that goes in, and what must come out. The shown
// text is that of the first side label before the contact.
struct EvaluationCase {
    const char* name;
    // True builds a Multiplier from action and number. False builds a Platform, which has only a
    // number, so its rows leave the action as {}.
    bool gate;
    MultAction action;  // for gates
    std::int32_t number;
    std::int32_t in;
    std::int32_t out;
    bool shatters;
    const char* shown;
};

// GoogleTest finds this by the argument's type and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const EvaluationCase& c, std::ostream* os) {
    *os << c.name;
}

class Evaluation : public testing::TestWithParam<EvaluationCase> {};

TEST_P(Evaluation, AnswersTheCountAndShattersOnAPositiveResult) {
    const EvaluationCase& c = GetParam();
    Kit kit;
    game::PlatformBase* element = nullptr;
    if (c.gate) {
        auto& gate = kit.Make<game::Multiplier>();
        gate.SetActionAndNumber(c.action, c.number);
        element = &gate;
    } else {
        auto& platform = kit.Make<game::Platform>();
        platform.SetNumber(c.number);
        element = &platform;
    }
    // Read before the contact, because shattering switches the labels off.
    EXPECT_EQ(Kit::Texts(*element)[0], c.shown);
    engine::ScopedLogCapture log;
    EXPECT_EQ(element->Evaluate(c.in), c.out);
    // The answer alone decides this: in the table, the rows that end above zero shatter, and those
    // at zero or below leave the element standing.
    EXPECT_EQ(Kit::Shattered(*element), c.shatters);
    // Shattered: no further contacts, and the number goes with the model.
    EXPECT_EQ(element->_hitbox->collider->Enabled(), !c.shatters);
    for (const auto& label : element->_sideText)
        EXPECT_EQ(label->Owner().ActiveSelf(), !c.shatters);
    // A shattered element leaves the tower so that its shards stop turning with it.
    EXPECT_EQ(element->GetTransform().Parent() == nullptr, c.shatters);
    // The world height survives the loss of the parent, so a shattered element stays where it was
    // hit.
    EXPECT_FLOAT_EQ(element->GetTransform().Position().y, -9.0f);
}

// A ring subtracts, so 12 against 5 leaves 7, and 1 against -4 gives 5. Division drops the
// fraction toward zero, so -7 / 2 is -3. At the ends, kMax / 2 + 1 is 1073741824, and doubling it
// would give 2147483648, one more than kMax, so the answer is kMax. Likewise 1 - kMin would be
// 2147483649. An unknown action shows # and keeps the count, which still shatters the element when
// positive.
INSTANTIATE_TEST_SUITE_P(
    Table, Evaluation,
    testing::Values(
        EvaluationCase{"ring_takes_its_number", false, {}, 5, 12, 7, true, "5"},
        EvaluationCase{"ring_down_to_zero_stays", false, {}, 5, 5, 0, false, "5"},
        EvaluationCase{"ring_below_zero_stays", false, {}, 5, 3, -2, false, "5"},
        EvaluationCase{"ring_negative_number_adds", false, {}, -4, 1, 5, true, "-4"},
        EvaluationCase{"div_truncates", true, MultAction::Div, 3, 10, 3, true, "/3"},
        EvaluationCase{"div_to_zero_stays", true, MultAction::Div, 3, 2, 0, false, "/3"},
        EvaluationCase{"div_negative_toward_zero", true, MultAction::Div, 2, -7, -3, false, "/2"},
        EvaluationCase{"sub_to_zero", true, MultAction::Sub, 4, 4, 0, false, "-4"},
        EvaluationCase{"sub", true, MultAction::Sub, 4, 10, 6, true, "-4"},
        EvaluationCase{"add", true, MultAction::Add, 15, 3, 18, true, "+15"},
        EvaluationCase{"mult", true, MultAction::Mult, 2, 21, 42, true, "*2"},
        EvaluationCase{"unknown_action_keeps_count", true, static_cast<MultAction>(7), 9, 6, 6,
                       true, "#9"},
        // Beyond the 32-bit range the count stops at its ends instead of wrapping.
        EvaluationCase{"mult_saturates", true, MultAction::Mult, 2, kMax / 2 + 1, kMax, true, "*2"},
        EvaluationCase{"add_saturates", true, MultAction::Add, 9, kMax - 3, kMax, true, "+9"},
        EvaluationCase{"sub_saturates", true, MultAction::Sub, 9, kMin + 3, kMin, false, "-9"},
        EvaluationCase{"ring_saturates", false, {}, kMin, 1, kMax, true, "-2147483648"},
        EvaluationCase{"div_lowest_by_minus_one", true, MultAction::Div, -1, kMin, kMax, true,
                       "/-1"},
        EvaluationCase{"div_by_zero_keeps_count", true, MultAction::Div, 0, 8, 8, true, "/0"}),
    [](const testing::TestParamInfo<EvaluationCase>& info) {
        // The name becomes part of the test's name, so it has to be unique in the table and made
        // of letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST(Evaluation, DividingByZeroSaysSo) {
    Kit kit;
    auto& gate = kit.Make<game::Multiplier>("gate");
    gate.SetActionAndNumber(MultAction::Div, 0);
    // Opened after the gate is set up, so that only messages from the contact are compared.
    engine::ScopedLogCapture log;
    gate.Evaluate(8);
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"gate \"gate\" divides by 0; the count is left as it was"});
}

TEST(Evaluation, DestroyEvaluationShattersOnlyAboveZeroAndFlatChangesNothing) {
    Kit kit;
    auto& platform = kit.Make<game::Platform>();
    // Flat hands the count back and leaves the platform whole, even for a positive count.
    EXPECT_EQ(platform.FlatEvaluation(7), 7);
    // Destroy also hands the count back without subtracting the platform's number, but it shatters
    // the platform when the count is above zero. Zero and -3 come first because the platform must
    // still be whole for the last call.
    EXPECT_EQ(platform.DestroyEvaluation(0), 0);
    EXPECT_EQ(platform.DestroyEvaluation(-3), -3);
    EXPECT_FALSE(Kit::Shattered(platform));
    EXPECT_EQ(platform.DestroyEvaluation(2), 2);
    EXPECT_TRUE(Kit::Shattered(platform));
}

// Adds nothing to the base, so no evaluation is in place until a test sets one.
class Bare final : public game::PlatformBase {};

TEST(Evaluation, AKindWithoutAnEvaluationOfItsOwnFailsClearly) {
    engine::Runtime runtime;
    auto& bare = engine::SceneObject::Create("bare").Attach<Bare>();
    EXPECT_THROW(bare.Evaluate(3), engine::NotImplementedError);
    // Setting an evaluation from outside is enough to make the same element answer.
    bare.SetEvaluation(bare.FlatEvaluationFunction());
    EXPECT_EQ(bare.Evaluate(3), 3);
}

// What a gate shows for an action and number, and whether it takes the kit's positive or negative
// material.
struct SignCase {
    MultAction action;
    std::int32_t number;
    const char* shown;
    bool positive;
};

TEST(Multiplier, ShowsSignAndNumberAndTakesTheMaterialOfItsAction) {
    // The sign comes from the action and the number keeps its own minus, so adding -3 shows +-3.
    // Actions outside the enum show #; they still get a material, negative for -1 and positive for
    // 5.
    const std::vector<SignCase> cases{{MultAction::Div, 3, "/3", false},
                                      {MultAction::Sub, 4, "-4", false},
                                      {MultAction::Add, 15, "+15", true},
                                      {MultAction::Mult, 2, "*2", true},
                                      {MultAction::Add, -3, "+-3", true},
                                      {static_cast<MultAction>(-1), 1, "#1", false},
                                      {static_cast<MultAction>(5), 12, "#12", true}};
    for (const SignCase& c : cases) {
        // A new kit for each case, so that the gate starts without a material and its colour is
        // Clear before the action is set.
        Kit kit;
        auto& gate = kit.Make<game::Multiplier>();
        EXPECT_EQ(gate.Color(), engine::Color::Clear());
        gate.SetActionAndNumber(c.action, c.number);
        // The second label puts the same text in brackets, which shows that a label's own format
        // is kept around the number.
        EXPECT_EQ(Kit::Texts(gate),
                  (std::vector<std::string>{c.shown, std::string("(") + c.shown + ")"}));
        EXPECT_EQ(gate.Action(), c.action);
        EXPECT_EQ(gate.Number(), c.number);
        EXPECT_EQ(gate.Color(), (c.positive ? kit.positive : kit.negative).MainColor())
            << game::MultActionName(c.action);
    }
}

TEST(Platform, ShowsItsNumberOnEverySideLabel) {
    Kit kit;
    auto& platform = kit.Make<game::Platform>();
    platform.SetNumber(-3);
    EXPECT_EQ(Kit::Texts(platform), (std::vector<std::string>{"-3", "(-3)"}));
    platform.SetNumber(12);
    EXPECT_EQ(Kit::Texts(platform), (std::vector<std::string>{"12", "(12)"}));
    EXPECT_EQ(platform.Number(), 12);
}

// Which contact sounds were raised, and with which cancellers in force.
struct Sounds {
    tarnwick::Runtime::Audio::AudioEvent* positive = nullptr;
    tarnwick::Runtime::Audio::AudioEvent* negative = nullptr;
    std::vector<std::string> heard;

    // The callback keeps a reference to the event and a pointer to this object, so both must
    // outlive the last sound. The name is kept as a pointer as well; the callers pass string
    // literals.
    void Listen(tarnwick::Runtime::Audio::AudioEvent& event, const char* name) {
        event.BindEvent(tarnwick::Runtime::Audio::AudioEvent::Callback::Lambda(
            this, [this, name, &event](const tarnwick::Runtime::Audio::AudioEventData& data) {
                // The element brings no cancellers: the event's authored one is in force.
                const bool authored =
                    data.Cancellers() && data.Cancellers()->size() == 1 &&
                    (*data.Cancellers())[0].Is(event._invokeData._cancellers[0].Get());
                // A missing or different canceller changes the recorded text, so the plain
                // comparisons in the tests check the cancellers too.
                heard.push_back(std::string(name) + (authored ? "" : " without its canceller"));
            }));
    }
};

tarnwick::Runtime::Audio::AudioEvent& MakeSound(Kit& kit, const char* name) {
    auto& event = kit.runtime.Assets().Create<tarnwick::Runtime::Audio::AudioEvent>(name);
    // Named after the sound, so thud gets thud_canceller and two sounds in one kit do not share a
    // canceller.
    event._invokeData._cancellers.emplace_back(
        &kit.runtime.Assets().Create<tarnwick::Runtime::Audio::AudioCancellerObject>(
            std::string(name) + "_canceller"));
    return event;
}

TEST(Platform, EveryContactSoundsWhetherTheCountSurvivesOrNot) {
    Kit kit;
    auto& platform = kit.Make<game::Platform>();
    Sounds sounds;
    platform._onEvaluation = MakeSound(kit, "thud");
    sounds.Listen(*platform._onEvaluation, "thud");
    platform.SetNumber(5);
    // 5 - 5 is 0, so the platform stays whole and can be hit again. The next contact leaves 7 and
    // shatters it, and both have sounded.
    EXPECT_EQ(platform.Evaluate(5), 0);
    EXPECT_EQ(sounds.heard, std::vector<std::string>{"thud"});
    EXPECT_EQ(platform.Evaluate(12), 7);
    EXPECT_EQ(sounds.heard, (std::vector<std::string>{"thud", "thud"}));
    // A platform without a sound evaluates all the same.
    auto& silent = kit.Make<game::Platform>("silent");
    silent.SetNumber(1);
    EXPECT_EQ(silent.Evaluate(3), 2);
}

TEST(Multiplier, GrowingActionsSoundPositiveAndTheOthersNegative) {
    const std::vector<std::pair<MultAction, const char*>> cases{
        {MultAction::Div, "negative"},
        {MultAction::Sub, "negative"},
        {MultAction::Add, "positive"},
        {MultAction::Mult, "positive"},
        {static_cast<MultAction>(-1), "negative"},
        {static_cast<MultAction>(5), "positive"}};
    // The action picks the sound, with the same split as for the materials, also for the two
    // values outside the enum.
    for (const auto& [action, expected] : cases) {
        Kit kit;
        auto& gate = kit.Make<game::Multiplier>();
        Sounds sounds;
        gate._positiveAudio = MakeSound(kit, "positive");
        gate._negativeAudio = MakeSound(kit, "negative");
        sounds.Listen(*gate._positiveAudio, "positive");
        sounds.Listen(*gate._negativeAudio, "negative");
        gate.SetActionAndNumber(action, 2);
        // Setting the action and number refreshes the gate's look but must not raise a contact
        // sound.
        EXPECT_TRUE(sounds.heard.empty()) << "setting up is silent";
        gate.Evaluate(1);
        EXPECT_EQ(sounds.heard, std::vector<std::string>{expected}) << game::MultActionName(action);
    }
}

TEST(MaterialChanger, KeepsEachRendererSlotCountAndEmptiesTheRest) {
    Kit kit;
    auto& platform = kit.Make<game::Platform>();
    // The two drawers differ in slot count, so one call to SetMaterial shows both how a short list
    // is padded and how a long one is cut.
    auto& twoSlots = platform._visualModel->Attach<engine::MeshDrawer>();
    twoSlots.SetMaterials({kit.negative, kit.negative});
    auto& oneSlot = engine::SceneObject::Create("lid").Attach<engine::MeshDrawer>();
    oneSlot.SetMaterials({kit.negative});
    platform._materialChanger->_renderers = {twoSlots, oneSlot};

    // One material for two slots: the first slot takes it and the second is emptied instead of
    // keeping its old material. The slot count stays 2.
    platform.SetMaterial({kit.positive});
    ASSERT_EQ(twoSlots.MaterialCount(), 2);
    EXPECT_TRUE(twoSlots.Materials()[0].Is(&kit.positive));
    EXPECT_FALSE(twoSlots.Materials()[1]);
    EXPECT_TRUE(oneSlot.GetMaterial() == &kit.positive);
    EXPECT_EQ(platform.Color(), kit.positive.MainColor());

    // Three materials for two slots and for one: the surplus is ignored, and neither drawer grows.
    platform.SetMaterial({kit.negative, kit.positive, kit.positive});
    EXPECT_TRUE(twoSlots.Materials()[1].Is(&kit.positive));
    EXPECT_EQ(oneSlot.MaterialCount(), 1);
    // An empty list has no first material to take the colour from. The call throws, and the colour
    // stays that of the last successful one.
    EXPECT_THROW(platform.SetMaterial({}), std::out_of_range);
    EXPECT_EQ(platform.Color(), kit.negative.MainColor());
}

// The lowest value has no positive counterpart in 32 bits, so negating it by subtraction,
// multiplication or division ends at kMax. Dividing by zero returns the dividend, here kMin.
// Inside the range the results are the ordinary ones, with -9 / 4 cut to -2.
TEST(CountArithmetic, HasAResultForEveryInput) {
    EXPECT_EQ(game::CountArithmetic::Add(kMin, -1), kMin);
    EXPECT_EQ(game::CountArithmetic::Subtract(0, kMin), kMax);
    EXPECT_EQ(game::CountArithmetic::Multiply(kMin, -1), kMax);
    EXPECT_EQ(game::CountArithmetic::Multiply(kMin, 2), kMin);
    EXPECT_EQ(game::CountArithmetic::Multiply(-3, 4), -12);
    EXPECT_EQ(game::CountArithmetic::Divide(kMin, -1), kMax);
    EXPECT_EQ(game::CountArithmetic::Divide(kMin, 0), kMin);
    EXPECT_EQ(game::CountArithmetic::Divide(-9, 4), -2);
}

}  // namespace
