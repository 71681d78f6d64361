// The game's saves as the host program runs them: progress survives a restart, a damaged file
// costs only its own save, and SDL's application events reach the autosaver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tower/HostProgram.h"
#include "content/shared/GameAssets.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "tests/app/tower/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using tower::testing::ScratchFolder;

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

tower::HostOptions Headless(const ScratchFolder& data, int frames) {
    tower::HostOptions options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = data.Path().string();
    return options;
}

// What a run of the game ended with, and what its log said.
struct RunEnd {
    std::int32_t levelId = -1;
    std::string activeScene;
    bool soundOn = true;
    std::vector<std::string> errors;
};

// Runs the game headless for a few frames (the init scene, its saves and the first level come
// in); `play` then acts on the game before it quits.
template <class Play>
RunEnd RunGame(const ScratchFolder& data, Play play, int askedLevel = 0) {
    engine::ScopedLogCapture log;
    RunEnd end;
    tower::HostOptions options = Headless(data, 1000);
    if (askedLevel > 0) {
        options.level = askedLevel;
        options.levelGiven = true;
    }
    tower::HostProgram program(options);
    for (int i = 0; i < 12; ++i) program.StepHeadless();
    const content::GameAssets game = content::GameAssets::Get();
    end.levelId = game.currentLevelId->Value();
    end.activeScene = program.GetRuntime().GetScenes().ActiveScene().Name();
    end.soundOn = game.soundOn->Value();
    play(game);
    program.Shutdown();
    end.errors = log->Texts(engine::LogLevel::Error);
    return end;
}

void Truncate(const std::string& path) {
    const auto size = fs::file_size(path);
    fs::resize_file(path, size / 2);
}

TEST(HostSaves, TheGameGoesOnAfterTheLastLevelWonAndADamagedFileCostsOnlyItself) {
    ScratchFolder data("host-saves");
    const RunEnd first = RunGame(data, [](const content::GameAssets& game) {
        game.soundOn->SetValue(false);
        game.level.levelWin->Invoke();  // the level flow completes the level; the win screen shows
    });
    EXPECT_EQ(first.levelId, 0);
    EXPECT_EQ(first.activeScene, "level_1");
    EXPECT_TRUE(first.errors.empty());

    const RunEnd second = RunGame(data, [](const content::GameAssets&) {});
    EXPECT_EQ(second.levelId, 1);
    EXPECT_EQ(second.activeScene, "level_2");
    EXPECT_FALSE(second.soundOn);
    EXPECT_TRUE(second.errors.empty());

    const std::string progress = data / "saves/save/progress.save";
    Truncate(progress);
    const RunEnd damaged = RunGame(data, [](const content::GameAssets&) {});
    EXPECT_EQ(damaged.levelId, 0);
    EXPECT_EQ(damaged.activeScene, "level_1");
    EXPECT_FALSE(damaged.soundOn) << "the settings were kept";
    ASSERT_EQ(damaged.errors.size(), 1u);
    EXPECT_EQ(damaged.errors[0].rfind("Save with key progress could not be read", 0), 0u);
    EXPECT_TRUE(fs::exists(progress + ".damaged"));
    EXPECT_TRUE(fs::exists(progress)) << "saved again at the quit";
}

TEST(HostSaves, AnAskedLevelStartsThereWhateverWasSavedAndIsSavedInTurn) {
    ScratchFolder data("host-asked-level");
    const auto none = [](const content::GameAssets&) {};
    RunGame(data, [](const content::GameAssets& game) { game.level.levelWin->Invoke(); });
    const RunEnd asked = RunGame(data, none, 4);
    EXPECT_EQ(asked.levelId, 3);
    EXPECT_EQ(asked.activeScene, "level_4");
    const RunEnd after = RunGame(data, none);
    EXPECT_EQ(after.levelId, 3);
    EXPECT_EQ(after.activeScene, "level_4");
}

TEST(HostEvents, FocusLossAndGoingToTheBackgroundSaveTheGame) {
    ScratchFolder data("host-events");
    tower::HostProgram program(Headless(data, 1000));
    for (int i = 0; i < 10; ++i) program.StepHeadless();  // the init scene and its saves are in
    const std::string progress = data / "saves/save/progress.save";
    struct Case {
        const char* name;
        SDL_Event event;
        bool saves;
    };
    const Case cases[] = {
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"going to the background", AppEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {"back in the foreground", AppEvent(SDL_APP_DIDENTERFOREGROUND), false},
        {"minimized", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
    };
    ASSERT_FALSE(fs::exists(progress));
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data / "saves");
        ASSERT_EQ(SDL_PushEvent(&c.event), 1) << SDL_GetError();
        EXPECT_TRUE(program.PollEvents());
        EXPECT_EQ(fs::exists(progress), c.saves);
    }
    program.Shutdown();
}

// A signal reaches the game as SDL's quit request: the run ends at once and the game is saved.
TEST(HostEvents, AQuitRequestEndsAHeadlessRunThroughTheQuitPath) {
    ScratchFolder data("host-quit");
    tower::HostProgram program(Headless(data, 100000));
    for (int i = 0; i < 10; ++i) program.StepHeadless();
    ASSERT_FALSE(fs::exists(data / "saves/save/progress.save"));
    SDL_Event quit = AppEvent(SDL_QUIT);
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    program.Run();
    EXPECT_EQ(program.FrameCount(), 10);
    EXPECT_TRUE(fs::exists(data / "saves/save/progress.save"));
    EXPECT_TRUE(fs::exists(data / "saves/save/settings.save"));
}

}  // namespace
