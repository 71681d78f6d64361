/*
 * Plays whole runs of the game over one data folder and checks what the next run starts with and
 * what the files hold. Game creates the value assets, gives them start values, then makes and
 * initializes the save system; when it goes out of scope the run ends, and the next Game in the
 * same test loads what was left. GameSavesTest owns the folder and the log capture, so both
 * outlast the runs inside a test body. GameSavesResumeTest puts each row of kResumes through a
 * played run and two restarts.
 */
#include "content/saving/GameSaves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/saving/ProgressSave.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/saving/Core.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using saving_test::FileNames;
using saving_test::ReadBytes;
using saving_test::WriteBytes;
using tarnwick::Runtime::BoolObject;
using tarnwick::Runtime::EventObject;
using tarnwick::Runtime::IntObject;
using tarnwick::Runtime::GameData::Saving::Core;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

// The shared values as the game starts them, and the saves over them.
struct Start {
    std::int32_t levelId = 0;
    std::int32_t completed = 0;
    bool haptics = true;
    bool sound = true;
};

// One run of the game over the data folder: its values, its saves, and the save system initialized
// as the initializer does it. The run's end is the application's quit.
class Game {
public:
    explicit Game(std::int32_t levelCount = 3, content::SavingOptions options = {},
                  Start start = {}) {
        // Lets a single Step advance a whole second, which the timer test relies on to cover two
        // minutes in 120 steps.
        runtime.SetLongestStepSeconds(1.0f);
        auto& assets = runtime.Assets();
        values.currentLevelId = &assets.Create<IntObject>("current_level_id");
        values.levelsCompleted = &assets.Create<IntObject>("levels_completed");
        values.hapticsOn = &assets.Create<BoolObject>("haptics_on");
        values.soundOn = &assets.Create<BoolObject>("sound_on");
        values.musicOn = &assets.Create<BoolObject>("music_on");
        values.effectsOn = &assets.Create<BoolObject>("effects_on");
        values.interfaceSoundsOn = &assets.Create<BoolObject>("interface_sounds_on");
        values.turnSpeed = &assets.Create<IntObject>("turn_speed");
        values.dragTaught = &assets.Create<BoolObject>("drag_taught");
        values.levelCompleted = &assets.Create<EventObject<>>("level_completed");
        values.levelLoaded = &assets.Create<EventObject<>>("level_loaded");
        values.levelCount = levelCount;
        // The start values have to be in place before the save system is made and initialized: a
        // run that finds no files keeps them, and a run that finds files has them replaced by the
        // load.
        values.currentLevelId->_value = start.levelId;
        values.levelsCompleted->_value = start.completed;
        values.hapticsOn->_value = start.haptics;
        values.soundOn->_value = start.sound;
        values.musicOn->_value = true;
        values.effectsOn->_value = true;
        values.interfaceSoundsOn->_value = true;
        values.turnSpeed->_value = 1;
        system = &content::MakeGameSaves(assets, values, options);
        system->Initialize();
    }

    std::int32_t LevelId() const { return values.currentLevelId->Value(); }
    std::int32_t Completed() const { return values.levelsCompleted->Value(); }
    bool Haptics() const { return values.hapticsOn->Value(); }
    bool Sound() const { return values.soundOn->Value(); }

    // What the scene manager does on a win: one more level completed, then the event.
    void CompleteLevel() {
        // The count goes up before the event because the event writes the progress file; the other
        // way round, that file would hold the old count.
        values.levelsCompleted->SetValue(values.levelsCompleted->Value() + 1);
        values.levelCompleted->Invoke();
    }
    // What it does once a level is in: the id stored, then the event.
    void LoadLevel(std::int32_t id) {
        // The id is stored before the event, so whatever listens to the event sees the new level.
        // The event also clears the mark that says the level was won.
        values.currentLevelId->SetValue(id);
        values.levelLoaded->Invoke();
    }

    // The pointers in values and the system pointer refer to assets of this runtime, so they are
    // good only while it lives.
    engine::Runtime runtime;
    content::SavedValues values;
    SaveSystem* system = nullptr;
};

class GameSavesTest : public testing::Test {
protected:
    // File names are appended to this directly, with no separator added.
    std::string Slot() const { return folder.Slot(); }
    // The file's array, read back as the game reads it.
    engine::BoxedArray Stored(const std::string& name) const {
        return Core::binaryFormatter()
            .Deserialize(ReadBytes(Slot() + name))
            .As<engine::BoxedArray>();
    }

    saving_test::DataFolder folder;
    // Collects messages across all runs of a test; a check that concerns one run has to clear it
    // first or allow for the earlier ones.
    engine::ScopedLogCapture log;
};

TEST_F(GameSavesTest, AFirstRunKeepsTheStartValuesAndLaterRunsGetWhatWasSaved) {
    {
        Game game(3, {}, {.levelId = 0, .completed = 0, .haptics = true, .sound = false});
        EXPECT_EQ(game.LevelId(), 0);
        EXPECT_TRUE(game.Haptics());
        EXPECT_FALSE(game.Sound());
        EXPECT_TRUE(log->Contains(LogLevel::Info,
                                  "Next Saves is loaded: \n"
                                  "progress WITH DEFAULT VALUE\n"
                                  "settings WITH DEFAULT VALUE\n"
                                  "player WITH DEFAULT VALUE\n"));
        game.LoadLevel(2);
        game.values.levelsCompleted->SetValue(9);
        game.values.hapticsOn->SetValue(false);
        game.values.soundOn->SetValue(true);
    }
    // player.save is here although nothing in it was changed: the end of the run writes all three
    // saves.
    EXPECT_EQ(FileNames(Slot()),
              (std::vector<std::string>{"player.save", "progress.save", "settings.save"}));
    // This run gets the same start values as the first, and each of the four differs from what was
    // saved, so 2, 9, false and true can only have come from the files.
    Game again(3, {}, {.levelId = 0, .completed = 0, .haptics = true, .sound = false});
    EXPECT_EQ(again.LevelId(), 2);
    EXPECT_EQ(again.Completed(), 9);
    EXPECT_FALSE(again.Haptics());
    EXPECT_TRUE(again.Sound());
    EXPECT_TRUE(
        log->Contains(LogLevel::Info, "Next Saves is loaded: \nprogress\nsettings\nplayer\n"));
}

TEST_F(GameSavesTest, TheFilesHoldTheValuesInAFixedLayout) {
    Game game;
    game.LoadLevel(1);
    game.CompleteLevel();
    game.values.soundOn->SetValue(false);
    game.values.effectsOn->SetValue(false);
    game.system->SaveAll();
    // Slot count, entry count of scene saves, level id, levels completed, the level won.
    const engine::BoxedArray progress = Stored("progress.save");
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress[0], engine::Boxed::From(std::int32_t{0}));
    EXPECT_EQ(progress[1], engine::Boxed::From(std::int32_t{0}));
    EXPECT_EQ(progress[2], engine::Boxed::From(std::int32_t{1}));
    EXPECT_EQ(progress[3], engine::Boxed::From(std::int32_t{1}));
    EXPECT_EQ(progress[4], engine::Boxed::From(true));
    // Then haptics, sound, music, effects and interface sounds.
    const engine::BoxedArray settings = Stored("settings.save");
    ASSERT_EQ(settings.size(), 7u);
    // Positions 1 and 3 are sound and effects, the two switched off above. The array begins with
    // two counts, hence the offset of 2: sound is settings[3].
    const bool switches[] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(settings[2 + i], engine::Boxed::From(switches[i])) << i;
}

// Someone who asks for a level gets it, whatever the progress on disk says; the settings stay.
TEST_F(GameSavesTest, AFreshStartKeepsTheValuesItWasMadeWithAndSavesOverTheProgress) {
    {
        Game game;
        game.LoadLevel(2);
        game.values.levelsCompleted->SetValue(6);
        game.values.soundOn->SetValue(false);
    }
    {
        // startFresh passes over the stored progress alone. Level 2 and count 6 on disk lose to
        // the start values 1 and 1, while the stored sound setting still replaces the start value
        // of true.
        Game fresh(3, {.autosaveSeconds = std::nullopt, .startFresh = true},
                   {.levelId = 1, .completed = 1});
        EXPECT_EQ(fresh.LevelId(), 1);
        EXPECT_EQ(fresh.Completed(), 1);
        EXPECT_FALSE(fresh.Sound());
    }
    // Its own start values are 0 and 0, so reading 1 and 1 shows that the fresh run wrote over the
    // older progress.
    Game later;
    EXPECT_EQ(later.LevelId(), 1);
    EXPECT_EQ(later.Completed(), 1);
}

TEST_F(GameSavesTest, TheSaveSystemIsMadeOnce) {
    Game game;
    // The second call asks for a different interval but gets the existing system back with its
    // first interval, so the options of a repeated call change nothing.
    SaveSystem& again =
        content::MakeGameSaves(game.runtime.Assets(), game.values, {.autosaveSeconds = 1.0f});
    EXPECT_EQ(&again, game.system);
    EXPECT_EQ(again._autosavingSettings.autosaveInterval.Value(), content::kAutosaveSeconds);
    EXPECT_EQ(game.runtime.Assets().FindAll<SaveSystem>().size(), 1u);
    EXPECT_EQ(game.runtime.Assets().FindAll<content::ProgressSave>().size(), 1u);
}

// The save the level-completed event makes must already know the level is won: quitting on the
// win screen must not send the player back into the level just won.
TEST_F(GameSavesTest, TheLevelCompletedEventSavesWithTheLevelMarkedWon) {
    Game game;
    game.LoadLevel(1);
    // Raised without touching the count, so the mark found in the file comes from the event and
    // not from levelsCompleted.
    game.values.levelCompleted->Invoke();
    EXPECT_EQ(Stored("progress.save")[4], engine::Boxed::From(true));
    game.LoadLevel(2);
    game.values.levelCompleted->Invoke();  // saves again: the new level counts from not won
    game.LoadLevel(0);
    // Level 2 had just been won, so the mark can be false here only because loading level 0
    // cleared it.
    game.system->SaveAll();
    EXPECT_EQ(Stored("progress.save")[4], engine::Boxed::From(false));
}

// One way to play and leave the game, with what the next run must start from. A null warning means
// that no warning may appear; otherwise exactly one must, and it must contain this text.
struct Resume {
    const char* name;
    std::int32_t levelCount;
    std::function<void(Game&)> play;
    std::int32_t levelIdAfterRestart;
    std::int32_t completedAfterRestart;
    // What the one warning line says, when there is one.
    const char* warning;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Resume& resume, std::ostream* out) {
    *out << resume.name;
}

// Adding WithParamInterface to the existing fixture gives the parameterized tests the same folder,
// log and helpers.
class GameSavesResumeTest : public GameSavesTest, public testing::WithParamInterface<Resume> {};

TEST_P(GameSavesResumeTest, TheNextRunStartsAtTheLevelAfterTheLastOneWon) {
    const Resume& c = GetParam();
    {
        // The same level count is used for all three runs, so the wrap-around and range checks
        // work against one list length.
        Game game(c.levelCount);
        c.play(game);
    }
    {
        Game again(c.levelCount);
        EXPECT_EQ(again.LevelId(), c.levelIdAfterRestart);
        EXPECT_EQ(again.Completed(), c.completedAfterRestart);
    }
    // Taken before the third run begins, so the count covers the first two runs only.
    const std::vector<std::string> warnings = log->Texts(LogLevel::Warning);
    if (c.warning != nullptr) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
        // front() would be undefined on an empty vector, but GoogleTest evaluates the streamed
        // message only when the check fails, and then there is at least one warning.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    // The step is taken once: a third run starts where the second one did.
    {
        // If the won mark survived the restart, the level would move on again: with level 1 of
        // three won, the second run starts at 2 and a third would wrap to 0.
        Game third(c.levelCount);
        EXPECT_EQ(third.LevelId(), c.levelIdAfterRestart);
    }
}

// Level ids count from 0. A won level resumes at the next id, wrapped at the level count: with
// three levels, 1 leads to 2, and 2 leads to 3, which wraps to 0. A level that was not won resumes
// at its own id.
const Resume kResumes[] = {
    {"quit_while_playing", 3, [](Game& g) { g.LoadLevel(1); }, 1, 0, nullptr},
    {"quit_on_the_win_screen", 3,
     [](Game& g) {
         g.LoadLevel(1);
         g.CompleteLevel();
     },
     2, 1, nullptr},
    {"quit_on_the_last_levels_win_screen_goes_round", 3,
     [](Game& g) {
         g.LoadLevel(2);
         g.CompleteLevel();
     },
     0, 1, nullptr},
    {"quit_after_the_next_level_came_in", 3,
     [](Game& g) {
         // Level 0 was won, but loading level 1 cleared the mark, so the restart stays at 1
         // instead of skipping to 2.
         g.LoadLevel(0);
         g.CompleteLevel();
         g.LoadLevel(1);
     },
     1, 1, nullptr},
    {"quit_after_a_failed_level_reloaded", 3,
     [](Game& g) {
         g.LoadLevel(1);
         g.LoadLevel(1);
     },
     1, 0, nullptr},
    {"two_levels_won_in_a_row", 5,
     [](Game& g) {
         // The first win's mark is gone once level 1 loads. Only the win of level 1 moves the
         // restart on, to 2, while the count keeps both wins.
         g.LoadLevel(0);
         g.CompleteLevel();
         g.LoadLevel(1);
         g.CompleteLevel();
     },
     2, 2, nullptr},
    {"a_stored_id_beyond_a_shortened_level_list", 3, [](Game& g) { g.LoadLevel(7); }, 0, 0,
     "the game goes on at the first level"},
    {"a_negative_stored_id", 3, [](Game& g) { g.LoadLevel(-1); }, 0, 0,
     "the game goes on at the first level"},
    {"a_negative_count_of_levels_completed", 3,
     [](Game& g) {
         // The count is corrected without touching the level: id 1 is in range and is kept, while
         // -5 becomes 0.
         g.LoadLevel(1);
         g.values.levelsCompleted->SetValue(-5);
     },
     1, 0, "The saved count of levels completed -5 is below 0; the game counts from 0"},
    {"a_single_level_is_played_again_after_a_win", 1,
     [](Game& g) {
         g.LoadLevel(0);
         g.CompleteLevel();
     },
     0, 1, nullptr},
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name and requires the
// names to be unique, so a new row's name must follow suit.
INSTANTIATE_TEST_SUITE_P(Flows, GameSavesResumeTest, testing::ValuesIn(kResumes),
                         [](const auto& info) { return std::string(info.param.name); });

// Each application event that the game saves on, and the ones it does not.
TEST_F(GameSavesTest, SavesWhenTheApplicationQuitsLosesFocusOrIsPaused) {
    struct Case {
        const char* name;
        std::function<void(engine::Runtime&)> send;
        bool saves;
    };
    const Case cases[] = {
        {"focus lost", [](engine::Runtime& r) { r.SendApplicationFocus(false); }, true},
        {"focus gained", [](engine::Runtime& r) { r.SendApplicationFocus(true); }, false},
        {"paused", [](engine::Runtime& r) { r.SendApplicationPause(true); }, true},
        {"resumed", [](engine::Runtime& r) { r.SendApplicationPause(false); }, false},
        {"quit", [](engine::Runtime& r) { r.SendApplicationQuit(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the previous case would fail the assertion below and make the cases that
        // must not save look as if they had.
        fs::remove_all(folder.Path() + "/saves");
        Game game;
        game.runtime.Step(0.02f);  // the autosaver joins the frame
        ASSERT_FALSE(fs::exists(Slot() + "progress.save"));
        c.send(game.runtime);
        EXPECT_EQ(fs::exists(Slot() + "progress.save"), c.saves);
        EXPECT_EQ(fs::exists(Slot() + "settings.save"), c.saves);
        game.runtime.Shutdown();
    }
}

TEST_F(GameSavesTest, TheTimerSavesEveryTwoMinutesOfGameTimeUnlessTheHostAsksOtherwise) {
    {
        Game game;
        // These are 119 steps of one second, one short of the interval; the step after the check
        // completes it.
        for (int second = 1; second < 120; ++second) game.runtime.Step(1.0f);
        EXPECT_FALSE(fs::exists(Slot() + "progress.save"));
        game.runtime.Step(1.0f);
        EXPECT_TRUE(fs::exists(Slot() + "progress.save"));
        game.runtime.Shutdown();
    }
    fs::remove_all(folder.Path() + "/saves");
    {
        // An interval of 0 is accepted and means a save on each frame, so a changed level id
        // reaches the file with the next Step.
        Game everyFrame(3, {.autosaveSeconds = 0.0f});
        everyFrame.runtime.Step(0.02f);
        everyFrame.LoadLevel(2);
        everyFrame.runtime.Step(0.02f);
        EXPECT_EQ(Stored("progress.save")[2], engine::Boxed::From(std::int32_t{2}));
        everyFrame.LoadLevel(1);
        everyFrame.runtime.Step(0.02f);
        EXPECT_EQ(Stored("progress.save")[2], engine::Boxed::From(std::int32_t{1}));
        everyFrame.runtime.Shutdown();
    }
}

TEST_F(GameSavesTest, ATruncatedFileCostsOnlyItsOwnSave) {
    {
        Game game;
        game.LoadLevel(2);
        game.values.soundOn->SetValue(false);
    }
    const std::string progress = Slot() + "progress.save";
    const auto bytes = ReadBytes(progress);
    // Cutting the file in half leaves it present but unreadable, which is a different case from a
    // missing file: it must be reported and kept.
    WriteBytes(progress,
               std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    // Drops the first run's messages, so that the single error counted below belongs to the run
    // that reads the damaged file.
    log->Clear();
    Game again;
    // Progress falls back to the start value 0 instead of the saved 2, while the settings file is
    // still read and brings sound back as off.
    EXPECT_EQ(again.LevelId(), 0);
    EXPECT_FALSE(again.Sound());
    const std::vector<std::string> errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // that the message begins with this text.
    EXPECT_EQ(errors[0].rfind("Save with key progress could not be read and takes its default "
                              "values: ",
                              0),
              0u);
    EXPECT_NE(errors[0].find("the file is kept as " + progress + ".damaged"), std::string::npos);
    EXPECT_EQ(ReadBytes(progress + ".damaged").size(), bytes.size() / 2);
    // The second run is still open and has not saved its progress, so there is no new
    // progress.save beside the damaged one.
    EXPECT_EQ(FileNames(Slot()),
              (std::vector<std::string>{"player.save", "progress.save.damaged", "settings.save"}));
}

TEST_F(GameSavesTest, RefusesMissingValuesAndABadInterval) {
    engine::Runtime runtime;
    content::SavedValues none;
    EXPECT_THROW(content::MakeGameSaves(runtime.Assets(), none), std::invalid_argument);
    content::SavedValues values;
    values.currentLevelId = &runtime.Assets().Create<IntObject>("id");
    values.levelsCompleted = &runtime.Assets().Create<IntObject>("done");
    values.hapticsOn = &runtime.Assets().Create<BoolObject>("haptics");
    values.soundOn = &runtime.Assets().Create<BoolObject>("sound");
    values.musicOn = &runtime.Assets().Create<BoolObject>("music");
    values.effectsOn = &runtime.Assets().Create<BoolObject>("effects");
    values.interfaceSoundsOn = &runtime.Assets().Create<BoolObject>("interface");
    values.turnSpeed = &runtime.Assets().Create<IntObject>("turn");
    values.dragTaught = nullptr;
    EXPECT_THROW(content::MakeGameSaves(runtime.Assets(), values), std::invalid_argument);
    values.dragTaught = &runtime.Assets().Create<BoolObject>("taught");
    values.levelCompleted = &runtime.Assets().Create<EventObject<>>("completed");
    // Of the pointers that Game fills in, this is the only one still null at this call.
    values.levelLoaded = nullptr;
    EXPECT_THROW(content::MakeGameSaves(runtime.Assets(), values), std::invalid_argument);
    values.levelLoaded = &runtime.Assets().Create<EventObject<>>("loaded");
    // NaN compares false with every number, so a plain test for less than zero would let it
    // through. Zero is not in this list because it is a valid interval.
    for (float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(content::MakeGameSaves(runtime.Assets(), values, {.autosaveSeconds = bad}),
                     std::invalid_argument);
    }
    // The refused calls must not leave a half-made save system behind among the assets.
    EXPECT_EQ(runtime.Assets().Find<SaveSystem>("save_system"), nullptr);
}

// A switch flipped on the settings card, or the turn speed chosen, is on disk before anything
// else happens: a crash or a killed window right after it keeps it.
TEST_F(GameSavesTest, ASwitchOrTheTurnSpeedIsSavedTheMomentItChanges) {
    {
        Game game;
        game.runtime.Step(0.02f);
        ASSERT_FALSE(fs::exists(Slot() + "settings.save"));
        // No Step runs between the change and the checks, so the file has to be written inside
        // SetValue itself.
        game.values.hapticsOn->SetValue(false);
        EXPECT_TRUE(fs::exists(Slot() + "settings.save"));
        EXPECT_EQ(Stored("settings.save")[2], engine::Boxed::From(false));
        game.values.turnSpeed->SetValue(2);
        // Slot count, scene-object count, the turn speed, whether the drag was learned, then
        // the best counts' slot.
        EXPECT_EQ(Stored("player.save")[2], engine::Boxed::From(std::int32_t{2}));
        game.values.dragTaught->SetValue(true);
        EXPECT_EQ(Stored("player.save")[3], engine::Boxed::From(true));
        // The files as a killed window leaves them: taken before the quit could save.
        fs::copy(Slot(), folder.Path() + "/kept", fs::copy_options::recursive);
    }
    // The end of the run has saved as well, which would hide a missing immediate save. Its files
    // are removed and the earlier copies put back; the removal also matters because fs::copy
    // without an overwrite option fails on files that exist.
    fs::remove_all(Slot());
    fs::copy(folder.Path() + "/kept", Slot(), fs::copy_options::recursive);
    Game again;
    // A new Game starts with haptics on and turn speed 1, so off and 2 must come from the copied
    // files.
    EXPECT_FALSE(again.Haptics());
    EXPECT_EQ(again.values.turnSpeed->Value(), 2);
    EXPECT_TRUE(again.values.dragTaught->Value());
}

}  // namespace
