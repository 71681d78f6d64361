/*
 * Checks that the manager sends a game-start event as it comes to life and one progression event
 * for each later call, with names built from its keys and the current level number. The fixture
 * puts a recording backend behind the static analytics service, so that what was sent can be
 * compared as values, while a log capture shows what reaches the console. Make builds a manager
 * inside a build scope, and the game start has gone out by the time it returns. The last test
 * takes the recorder away and reads the events back from a JSON lines file.
 */
#include "game/feedback/AnalyticsManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalyticsBackend.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/RecordingAnalyticsBackend.h"
#include "framework/values/ValueObjects.h"

using engine::AnalyticsEvent;
using engine::ProgressionStatus;
using game::AnalyticsManager;
using tarnwick::Runtime::IntObject;
using tarnwick::Runtime::VariableRef;

namespace engine {
void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
    *out << event.Describe();
}
}  // namespace engine

namespace {

// The backend and the info-logging flag belong to the static service and outlive a test, so the
// destructor puts both back. Members are built in declaration order before the constructor's body
// runs: levelNumber needs runtime, and the recorder must exist when it is installed.
class AnalyticsManagerTest : public testing::Test {
protected:
    AnalyticsManagerTest() {
        engine::Analytics::SetBackend(recorder);
        levelNumber.SetValue(12);
    }
    ~AnalyticsManagerTest() override {
        engine::Analytics::SetBackend(nullptr);
        engine::Analytics::SetInfoLogging(false);
    }

    AnalyticsManager& Make(bool logEvents = true) {
        // The scope stays open until the return, and the manager starts up only when it closes.
        // Fields that the start-up reads, such as the logging flag, must be set inside it; a value
        // assigned after Make returns comes too late for the game start.
        engine::BuildScope scope;
        auto& manager = engine::SceneObject::Create("analytics").Attach<AnalyticsManager>();
        manager._levelNumber = VariableRef<std::int32_t>::Of(levelNumber);
        manager._logEventsToConsole = logEvents;
        return manager;
    }

    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    std::shared_ptr<engine::RecordingAnalyticsBackend> recorder =
        std::make_shared<engine::RecordingAnalyticsBackend>();
    IntObject& levelNumber = runtime.Assets().Create<IntObject>("levelNumber");
};

TEST_F(AnalyticsManagerTest, TheKeysByDefault) {
    const AnalyticsManager::BaseKeys keys;
    EXPECT_EQ(keys.gameStart, "game_start");
    EXPECT_EQ(keys.level, "level_");
    EXPECT_EQ(keys.levelStart, "level_start");
    EXPECT_EQ(keys.levelWin, "level_win");
    EXPECT_EQ(keys.levelFail, "level_fail");
    EXPECT_TRUE(AnalyticsManager{}._logEventsToConsole);
}

TEST_F(AnalyticsManagerTest, CreationInitializesTheServiceAndSendsTheGameStart) {
    Make();
    EXPECT_EQ(recorder->Initializations(), 1);
    EXPECT_EQ(recorder->Events(),
              std::vector<AnalyticsEvent>{AnalyticsEvent::Design("game_start")});
    EXPECT_TRUE(engine::Analytics::InfoLogging());
    EXPECT_EQ(log->Texts(engine::LogLevel::Info),
              std::vector<std::string>{"analytics: design event 'game_start'"});
}

TEST_F(AnalyticsManagerTest, WithoutConsoleLoggingTheEventsAreSentSilently) {
    // Switching the flag on first gives the later check its meaning: it can read false only if the
    // manager wrote its own setting to the service.
    engine::Analytics::SetInfoLogging(true);
    AnalyticsManager& manager = Make(false);
    manager.SendLevelStartEvent();
    EXPECT_FALSE(engine::Analytics::InfoLogging());
    // The game start and the level start both arrive, so silence on the console does not mean that
    // nothing was sent.
    EXPECT_EQ(recorder->Events().size(), 2u);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AnalyticsManagerTest, LevelEventsCarryTheirStatusAndTheLevelName) {
    AnalyticsManager& manager = Make();
    manager.SendLevelStartEvent();
    manager.SendLevelWinEvent();
    manager.SendLevelFailEvent();
    EXPECT_EQ(recorder->Events(),
              (std::vector<AnalyticsEvent>{
                  AnalyticsEvent::Design("game_start"),
                  AnalyticsEvent::Progression(ProgressionStatus::Start, "level_start", "level_12"),
                  AnalyticsEvent::Progression(ProgressionStatus::Complete, "level_win", "level_12"),
                  AnalyticsEvent::Progression(ProgressionStatus::Fail, "level_fail", "level_12")}));
    EXPECT_EQ(log->Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"analytics: design event 'game_start'",
                                        "analytics: progression event start 'level_start' "
                                        "'level_12'",
                                        "analytics: progression event complete 'level_win' "
                                        "'level_12'",
                                        "analytics: progression event fail 'level_fail' "
                                        "'level_12'"}));
}

// The level name is put together at each send, so three calls give three names from one manager.
// The prefix level_ and the value -3 make level_-3, sign included, and the largest 32-bit integer
// is written in full.
TEST_F(AnalyticsManagerTest, TheLevelNumberIsReadWhenAnEventIsSent) {
    AnalyticsManager& manager = Make();
    manager.SendLevelStartEvent();
    levelNumber.SetValue(-3);
    manager.SendLevelWinEvent();
    // A reference built from a plain number holds a constant, which here takes the place of the
    // link to the levelNumber object.
    manager._levelNumber = VariableRef<std::int32_t>(2147483647);
    manager.SendLevelFailEvent();
    // Stops the test when an event is missing, because the indexes below would then run past the
    // end. Index 0 is the game start, so the level events begin at 1.
    ASSERT_EQ(recorder->Events().size(), 4u);
    EXPECT_EQ(recorder->Events()[1].secondName, "level_12");
    EXPECT_EQ(recorder->Events()[2].secondName, "level_-3");
    EXPECT_EQ(recorder->Events()[3].secondName, "level_2147483647");
}

TEST_F(AnalyticsManagerTest, AuthoredKeysNameTheEvents) {
    AnalyticsManager* manager = nullptr;
    {
        // The keys have to be replaced before this scope closes, since the game start is sent at
        // that point: any later and the first event would still be called game_start.
        engine::BuildScope scope;
        manager = &engine::SceneObject::Create("analytics").Attach<AnalyticsManager>();
        manager->_levelNumber = VariableRef<std::int32_t>(4);
        // The order is game start, level prefix, level start, win, fail, so the prefix stage- and
        // the number 4 give stage-4.
        manager->_baseKeys = {"launch", "stage-", "begin", "won", "lost"};
    }
    manager->SendLevelStartEvent();
    manager->SendLevelWinEvent();
    manager->SendLevelFailEvent();
    EXPECT_EQ(recorder->Events(),
              (std::vector<AnalyticsEvent>{
                  AnalyticsEvent::Design("launch"),
                  AnalyticsEvent::Progression(ProgressionStatus::Start, "begin", "stage-4"),
                  AnalyticsEvent::Progression(ProgressionStatus::Complete, "won", "stage-4"),
                  AnalyticsEvent::Progression(ProgressionStatus::Fail, "lost", "stage-4")}));
}

TEST_F(AnalyticsManagerTest, TheAnalyticsFileHoldsTheEventsAsJsonLines) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory, and the removal below clears what an earlier run with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tower-feedback-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    // With no backend set, the service writes to the JSON lines file under the persistent data
    // path, so both calls have to come before Make sends the first event.
    engine::Analytics::SetBackend(nullptr);
    AnalyticsManager& manager = Make();
    manager.SendLevelStartEvent();
    manager.SendLevelFailEvent();
    levelNumber.SetValue(13);
    manager.SendLevelStartEvent();
    manager.SendLevelWinEvent();

    std::ifstream in(dir / engine::JsonLinesAnalyticsBackend::kFileName);
    std::vector<std::string> texts;
    // The time and session fields are dropped because the expected strings cannot know them.
    // Parsing and dumping again also puts the keys in alphabetical order, so the comparison does
    // not depend on the order in the file.
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        event.erase("time");
        event.erase("session");
        texts.push_back(event.dump());
    }
    engine::Paths::ResetOverrides();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            R"({"event":"design","name":"game_start"})",
            R"({"event":"progression","progression":["level_start","level_12"],"status":"start"})",
            R"({"event":"progression","progression":["level_fail","level_12"],"status":"fail"})",
            R"({"event":"progression","progression":["level_start","level_13"],"status":"start"})",
            R"({"event":"progression","progression":["level_win","level_13"],"status":"complete"})"}));
}

}  // namespace
