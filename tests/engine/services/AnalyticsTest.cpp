/*
 * Checks the static Analytics front end together with the backends behind it. A test chooses a
 * backend, calls Initialize and then sends events, which end up either in a recorder's list or as
 * JSON lines in a file that is read back from disk. Backend, info switch and data path are shared
 * by the whole process, so the fixture sets them before each test and puts backend and path back
 * afterwards. Log captures must be open before the call whose lines they are to hold.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalyticsBackend.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/RecordingAnalyticsBackend.h"

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;
using engine::ProgressionStatus;

class AnalyticsTest : public ::testing::Test {
protected:
    // The folder is emptied and the path redirected before a test can start a backend, so
    // leftovers of an earlier run with the same process id cannot add lines.
    AnalyticsTest() {
        std::filesystem::remove_all(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        Analytics::SetInfoLogging(false);
    }
    // The backend under test is let go while the path override still stands, and the folder is
    // deleted last.
    ~AnalyticsTest() override {
        Analytics::SetBackend(nullptr);
        engine::Paths::ResetOverrides();
        std::filesystem::remove_all(dir);
    }
    // A missing file gives an empty list, because getline fails at once. A line that is not valid
    // JSON makes parse throw, so reading the file also proves that each line stands on its own.
    std::vector<nlohmann::json> FileLines() const {
        std::ifstream in(dir / engine::JsonLinesAnalyticsBackend::kFileName);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The process id keeps test processes that run side by side out of each other's folders. The
    // member is initialized before the constructor body, which already uses it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tower-analytics-" + std::to_string(::getpid()));
};

TEST_F(AnalyticsTest, DefaultBackendAppendsOneJsonLinePerEventToThePersistentFolder) {
    // Null selects the default backend, the one that writes the file.
    Analytics::SetBackend(nullptr);
    Analytics::Initialize();
    Analytics::SendDesignEvent("game_start");
    Analytics::SendProgressionEvent(ProgressionStatus::Start, "level_start", "level_12");
    // Read before anything is closed: every line is on disk as soon as it is sent.
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "design");
    EXPECT_EQ(lines[0]["name"], "game_start");
    EXPECT_EQ(lines[1]["event"], "progression");
    EXPECT_EQ(lines[1]["status"], "start");
    // Two plain strings in braces make a JSON array, not an object. The parentheses keep the comma
    // from splitting the macro's arguments.
    EXPECT_EQ(lines[1]["progression"], (nlohmann::json{"level_start", "level_12"}));
    EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));

    // A second run appends with its own session.
    Analytics::SetBackend(nullptr);
    // Setting the backend again makes this Initialize count as a new run. The file then holds 2 +
    // 1 = 3 lines, so the first run's lines were not truncated.
    Analytics::Initialize();
    Analytics::SendProgressionEvent(ProgressionStatus::Fail, "level_fail", "level_12");
    lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["status"], "fail");
    EXPECT_NE(lines[2]["session"], lines[0]["session"]);
}

TEST_F(AnalyticsTest, StatusesAndNamesReachTheBackendAsSent) {
    auto recorder = std::make_shared<engine::RecordingAnalyticsBackend>();
    Analytics::SetBackend(recorder);
    Analytics::Initialize();
    // The repeated call must not reach the backend, which counts one initialization.
    Analytics::Initialize();
    EXPECT_EQ(recorder->Initializations(), 1);
    Analytics::SendProgressionEvent(ProgressionStatus::Start, "level_start", "level_3");
    Analytics::SendProgressionEvent(ProgressionStatus::Complete, "level_win", "level_3");
    Analytics::SendProgressionEvent(ProgressionStatus::Fail, "level_fail", "level_-1");
    const std::vector<AnalyticsEvent> expected = {
        AnalyticsEvent::Progression(ProgressionStatus::Start, "level_start", "level_3"),
        AnalyticsEvent::Progression(ProgressionStatus::Complete, "level_win", "level_3"),
        AnalyticsEvent::Progression(ProgressionStatus::Fail, "level_fail", "level_-1"),
    };
    // Comparing whole lists covers order and number as well as content: a lost, doubled or
    // reordered event fails here.
    EXPECT_EQ(recorder->Events(), expected);
}

TEST_F(AnalyticsTest, EventsBeforeInitializeAreDroppedWithAWarning) {
    auto recorder = std::make_shared<engine::RecordingAnalyticsBackend>();
    Analytics::SetBackend(recorder);
    engine::ScopedLogCapture log;
    Analytics::SendDesignEvent("too_early");
    EXPECT_TRUE(recorder->Events().empty());
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning,
                      "analytics: design event 'too_early' sent before Initialize; dropped"));
}

TEST_F(AnalyticsTest, InfoLoggingWritesAnInformationLinePerEvent) {
    Analytics::SetBackend(std::make_shared<engine::RecordingAnalyticsBackend>());
    Analytics::Initialize();
    engine::ScopedLogCapture log;
    Analytics::SendDesignEvent("quiet");
    Analytics::SetInfoLogging(true);
    Analytics::SendDesignEvent("game_start");
    // "quiet" was sent while the switch was off, as the fixture left it. Equality with a list of
    // one line shows that it left no trace.
    EXPECT_EQ(log->Texts(engine::LogLevel::Info),
              std::vector<std::string>{"analytics: design event 'game_start'"});
}

// Whatever stands at the file's name that is not a regular file is refused at once, with one
// error line naming it: a folder, a pipe (opening it for writing used to wait for a reader
// forever), and a link, which must never lead the events into a file outside the data folder.
TEST_F(AnalyticsTest, WhatIsNotARegularFileIsOneErrorLineAndNothingWrittenThrough) {
    const std::filesystem::path file = dir / engine::JsonLinesAnalyticsBackend::kFileName;
    // Lies beside the data folder, not in it, so clearing the folder does not touch it and the
    // test has to remove it itself at the end.
    const std::filesystem::path outside = dir.string() + "-victim";
    struct Case {
        const char* name;
        void (*plant)(const std::filesystem::path& file, const std::filesystem::path& outside);
        const char* says;
    };
    const Case cases[] = {
        {"a folder",
         [](const std::filesystem::path& f, const std::filesystem::path&) {
             std::filesystem::create_directories(f);
         },
         " is a folder, not a regular file; events are not stored"},
        {"a pipe",
         [](const std::filesystem::path& f, const std::filesystem::path&) {
             // A failed ASSERT leaves only this lambda, not the test. It compiles here because the
             // lambda returns void.
             ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
         },
         " is a pipe, not a regular file; events are not stored"},
        {"a link",
         [](const std::filesystem::path& f, const std::filesystem::path& o) {
             std::filesystem::create_symlink(o, f);
         },
         " is a link, not a regular file; events are not stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the name free again. For a link this removes the link itself and not the
        // file it points to.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the backend starts.
        std::ofstream(outside) << "keep\n";
        c.plant(file, outside);
        Analytics::SetBackend(nullptr);
        // A new capture per round, so the error of one case is not counted in the next.
        engine::ScopedLogCapture log;
        Analytics::Initialize();
        Analytics::SendDesignEvent("a");
        Analytics::SendDesignEvent("b");
        // Two events were sent, yet the list must hold exactly one line: the error belongs to the
        // file, not to each event.
        EXPECT_EQ(log->Texts(engine::LogLevel::Error),
                  std::vector<std::string>{"analytics: " + file.string() + c.says});
        std::ifstream victim(outside);
        std::string kept((std::istreambuf_iterator<char>(victim)),
                         std::istreambuf_iterator<char>());
        // For the link this is the real check: had the backend followed it, the events would stand
        // after "keep".
        EXPECT_EQ(kept, "keep\n");
    }
    std::filesystem::remove(outside);
}

TEST_F(AnalyticsTest, NamesThatAreNotValidTextStillMakeAValidLine) {
    Analytics::SetBackend(nullptr);
    Analytics::Initialize();
    // Ten bytes, each trouble in its own way: 0xFF is never valid in UTF-8, a bare quote would end
    // the JSON string, and a bare newline would cut the line in two.
    Analytics::SendDesignEvent(std::string("bad\xff\"name\n", 10));
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    // Only the start is compared, which leaves open what stands in for the invalid byte.
    EXPECT_TRUE(lines[0]["name"].get<std::string>().starts_with("bad"));
}

}  // namespace
