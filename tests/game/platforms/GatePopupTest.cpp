/*
 * Checks the popup that a gate raises when it answers a crowd. Some tests call the static helpers
 * for the text and its colour on their own. The others build a whole level run, set a gate's
 * action and number, bind a Heard to the shared event and evaluate the gate, then compare the
 * recorded popup with it.
 */
#include "game/platforms/GatePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/PopupEventData.h"
#include "game/platforms/MultAction.h"
#include "game/platforms/Multiplier.h"
#include "tests/content/level/LevelRun.h"

namespace {

using content::testing::LevelRun;
using game::GatePopup;
using tarnwick::Runtime::UI::PopupEventData;

// The three lists grow together, so one index describes one popup. The expectations inside Raise
// apply to each popup heard: it is placed in the world and its text is not picked at random.
struct Heard {
    std::vector<std::string> texts;
    std::vector<engine::Color> colours;
    std::vector<engine::Vector3> points;
    void Raise(const PopupEventData& data) {
        texts.push_back(data.text);
        colours.push_back(data.color);
        points.push_back(data.worldPos);
        EXPECT_TRUE(data.usesWorldPos);
        EXPECT_FALSE(data.useRandomText);
    }
};

using Callback = tarnwick::Runtime::IEventBinder<PopupEventData>::Callback;

TEST(GatePopup, EveryGateOfTheTowerCarriesOneRaisingTheSharedEvent) {
    LevelRun run(42);
    const auto gates = run.All<game::Multiplier>();
    // Without a lower bound the loop would also pass on a tower that has no gates.
    ASSERT_GT(gates.size(), 20u);
    for (game::Multiplier* gate : gates) {
        std::vector<GatePopup*> popups;
        gate->Owner().FindComponents(popups);
        ASSERT_EQ(popups.size(), 1u) << gate->Owner().Name();
        // Compares addresses: the gates must share one event object, so that a single binding
        // hears them all.
        EXPECT_EQ(popups[0]->event.Get(), &GatePopup::Event());
    }
}

TEST(GatePopup, TheTextIsTheGatesColourOpaqueAndLighter) {
    // Each channel moves 35% of the way to white: 0.2 + 0.8 * 0.35 = 0.48 and 0.6 + 0.4 * 0.35 =
    // 0.74, while 1 stays 1. The alpha of 0.5 is replaced by 1.
    const engine::Color c = GatePopup::TextColour({0.2f, 0.6f, 1.0f, 0.5f});
    EXPECT_FLOAT_EQ(c.r, 0.48f);
    EXPECT_FLOAT_EQ(c.g, 0.74f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(GatePopup, TheTextIsTheGatesSignAndNumber) {
    LevelRun run(42);
    game::Multiplier& gate = *run.All<game::Multiplier>().front();
    const struct {
        game::MultAction action;
        int number;
        const char* text;
    } cases[] = {{game::MultAction::Add, 3, "+3"},
                 {game::MultAction::Mult, 2, "*2"},
                 {game::MultAction::Div, 2, "/2"},
                 {game::MultAction::Sub, 4, "-4"},
                 {game::MultAction::Add, 120, "+120"}};
    // One string serves all the cases, so Compose has to replace what it holds; appending would
    // fail from the second case on.
    std::string text;
    for (const auto& c : cases) {
        gate.SetActionAndNumber(c.action, c.number);
        GatePopup::Compose(gate, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(GatePopup, AnsweringTheCrowdRaisesOnePopupInTheGatesColourWhereTheCrowdFalls) {
    LevelRun run(42);
    Heard heard;
    GatePopup::Event().BindEvent(Callback::Of<&Heard::Raise>(&heard));
    game::Multiplier& gate = *run.All<game::Multiplier>().front();
    gate.SetActionAndNumber(game::MultAction::Mult, 2);
    // Read before the contact, so that the expected height does not depend on what the contact
    // does to the gate.
    const float height = gate.GetTransform().Position().y;
    EXPECT_EQ(gate.Evaluate(7), 14) << "the gate answers as it would alone";
    ASSERT_EQ(heard.texts.size(), 1u);
    EXPECT_EQ(heard.texts[0], "*2");
    EXPECT_EQ(heard.colours[0], GatePopup::TextColour(gate.Color()));
    EXPECT_NEAR(heard.points[0].x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(heard.points[0].y, height);
    EXPECT_FLOAT_EQ(heard.points[0].z, -2.4f);
    // Built from the same method and object as the bound callback, which is what identifies the
    // binding to remove.
    GatePopup::Event().UnbindEvent(Callback::Of<&Heard::Raise>(&heard));
}

TEST(GatePopup, AGateThatEndsTheCrowdStillShowsWhatItDid) {
    LevelRun run(42);
    Heard heard;
    GatePopup::Event().BindEvent(Callback::Of<&Heard::Raise>(&heard));
    game::Multiplier& gate = *run.All<game::Multiplier>().front();
    gate.SetActionAndNumber(game::MultAction::Sub, 4);
    // 3 - 4 leaves -1, so no crowd survives, and the popup is raised all the same.
    EXPECT_EQ(gate.Evaluate(3), -1);
    ASSERT_EQ(heard.texts.size(), 1u);
    EXPECT_EQ(heard.texts[0], "-4");
    GatePopup::Event().UnbindEvent(Callback::Of<&Heard::Raise>(&heard));
}

}  // namespace
