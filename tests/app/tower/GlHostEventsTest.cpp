// The host hands SDL's application events to the game, whose saves follow them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/tower/HostProgram.h"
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

// Both tests ask for far more frames than they step by hand, so the frame limit can't be what ends
// a run.
tower::HostOptions Headless(const ScratchFolder& data, int frames) {
    tower::HostOptions options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = data.Path().string();
    return options;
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
    // Leaving the game (focus lost, background, minimized) has to write the progress file during
    // the poll, and coming back must not write it.
    const Case cases[] = {
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"going to the background", AppEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {"back in the foreground", AppEvent(SDL_APP_DIDENTERFOREGROUND), false},
        {"minimized", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
    };
    ASSERT_FALSE(fs::exists(progress));
    // Each case is copied because the table is const while SDL_PushEvent takes a pointer to a
    // non-const event.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the whole folder makes every case start without a file, so one that exists
        // after the poll was written by that event and not by an earlier case.
        fs::remove_all(data / "saves");
        // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so
        // anything but 1 would leave the poll with nothing to handle.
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
    // With no progress file before the quit, the one found afterwards must come from the quit
    // path.
    ASSERT_FALSE(fs::exists(data / "saves/save/progress.save"));
    SDL_Event quit = AppEvent(SDL_QUIT);
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    program.Run();
    // The count is still the 10 frames stepped above: the waiting quit request is seen before Run
    // plays another frame, though 100000 were asked for.
    EXPECT_EQ(program.FrameCount(), 10);
    EXPECT_TRUE(fs::exists(data / "saves/save/progress.save"));
    EXPECT_TRUE(fs::exists(data / "saves/save/settings.save"));
}

}  // namespace
