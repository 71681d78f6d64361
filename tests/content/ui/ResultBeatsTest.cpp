/*
 * Checks what the ui scene shows after a level ends: the count frozen at a red zero after a fail,
 * the cause of the fail on its panel, and the best count after a win. The tests set the shared
 * level values, raise the level's events in the game's order and run frames until the panel is up,
 * since panels come only after a beat. Loading the next level releases what the last result held.
 */
#include "content/ui/ResultBeats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/saving/GameSaves.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "tests/content/ui/InterfaceSceneKit.h"
#include "tests/framework/saving/SaveFixture.h"

namespace content {
namespace {

using testing::InterfaceSceneKit;

// Takes the last label found below the root "count_ui". The ui scene must be loaded and that root
// must hold at least one label, as neither is checked.
engine::Label& CountText(InterfaceSceneKit& ui) {
    engine::Scene* scene = ui.runtime.GetScenes().FindScene(kUiScene);
    std::vector<engine::Label*> labels;
    for (engine::SceneObject* root : scene->RootObjects())
        if (root->Name() == "count_ui") root->FindComponentsInSubtree(labels);
    return *labels.back();
}
std::string TextOf(InterfaceSceneKit& ui, const std::string& name) {
    return ui.Named(name).FindComponent<engine::Label>()->Text();
}

TEST(ResultBeats, AFailShowsZeroInRedWhateverTheModelDoesAfterwards) {
    InterfaceSceneKit ui;
    ui.game.level.countPrefix->SetValue("\u2665");
    ui.game.level.count->SetValue(9);
    ui.game.level.levelStart->Invoke();
    ui.runtime.RunFrames(1);
    ui.game.level.levelFail->Invoke();
    // The single character puts its count back to its maximum as it dies.
    ui.game.level.count->SetValue(500);
    ui.runtime.RunFrames(2);
    // The text is the prefix followed by the count, and the 500 written after the fail must not
    // replace the zero.
    EXPECT_EQ(CountText(ui).Text(), "\u26650");
    const engine::Color red = CountText(ui).GetColor();
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g, 0.5f);
    // The next level's count shows again, in white.
    ui.game.afterLevelLoad->Invoke();
    ui.game.level.count->SetValue(1);
    ui.runtime.RunFrames(1);
    EXPECT_EQ(CountText(ui).Text(), "\u26651");
    EXPECT_EQ(CountText(ui).GetColor(), engine::Color::White());
}

// A hint is split at its line break: the first part goes to `line`, the rest to `advice`. `name`
// becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct HintCase {
    const char* name;
    const char* told;
    const char* line;
    const char* advice;
};

class FailHint : public ::testing::TestWithParam<HintCase> {};

// The level tells the cause as the body dies; the panel shows it once it comes up.
TEST_P(FailHint, ThePanelNamesWhatTookTheCrowd) {
    InterfaceSceneKit ui;
    ui.game.level.levelStart->Invoke();
    ui.game.level.levelFail->Invoke();
    // The hint arrives after the fail event, so a panel that read it on the event would show an
    // old text.
    ui.game.failHint->SetValue(GetParam().told);
    // The beat ends at frame 48, so at 60 the panel is active, though still entering.
    ui.runtime.RunFrames(60);
    ASSERT_TRUE(ui.Named(UiNames::kFailPanel).IsActiveInTree());
    EXPECT_EQ(TextOf(ui, UiNames::kFailHint), GetParam().line);
    EXPECT_EQ(TextOf(ui, "advice"), GetParam().advice);
}

// Without a line break the advice stays empty, and an empty hint gives way to the panel's own
// line.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailHint,
    ::testing::Values(HintCase{"ring", "The ring \u221212 left nothing of your 9\nGrow first",
                               "The ring \u221212 left nothing of your 9", "Grow first"},
                      HintCase{"one_line", "Only this", "Only this", ""},
                      HintCase{"none", "", "Mind the red gates", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultBeats, AWinOffersTheCountAsTheLevelsBestAndSavesIt) {
    // Declared before the kit, the data folder is destroyed after it and is there for as long as
    // the scene can save.
    saving_test::DataFolder data;
    InterfaceSceneKit ui;
    GameSaves().Initialize();
    struct Win {
        std::int32_t level, count;
        const char* best;
    };
    // The rows run in order against the same saves. Level 3 goes from 300 to 420, so 250 and 419
    // show the standing best, while level 4 has its own record and takes 10 as its first.
    const Win wins[] = {{3, 300, "NEW BEST!"},
                        {3, 250, "Best 300"},
                        {3, 420, "NEW BEST!"},
                        {4, 10, "NEW BEST!"},
                        {3, 419, "Best 420"}};
    for (const Win& w : wins) {
        ui.game.afterLevelLoad->Invoke();
        ui.game.level.levelNumber->SetValue(w.level);
        ui.game.level.count->SetValue(w.count);
        ui.game.level.levelStart->Invoke();
        ui.game.level.levelWin->Invoke();
        // The win panel comes after 72 frames, so by frame 90 its text is set.
        ui.runtime.RunFrames(90);
        EXPECT_EQ(TextOf(ui, UiNames::kBestCount), w.best) << w.level << " " << w.count;
    }
    // The test never asks for a save itself, so the file must come from the wins.
    EXPECT_TRUE(std::filesystem::exists(data.Slot() + "player.save"));
}

}  // namespace
}  // namespace content
