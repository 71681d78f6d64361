// The host program: parses its options, sets up the engine's rooms, loads the first scene and
// runs the frame loop, in a window or headless with a fixed frame time.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tower/AudioHost.h"
#include "app/tower/HostOptions.h"
#include "app/tower/InputHost.h"
#include "app/tower/PhysicsHost.h"
#include "app/tower/RenderHost.h"
#include "content/demo/DemoScene.h"
#include "content/level/LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

void RunHeadless(engine::Runtime& runtime, const tower::HostOptions& options) {
    const int frames = options.frames.value_or(600);
    for (int i = 0; i < frames; ++i) runtime.Step(runtime.FixedFrameTime());
}

void RunWindowed(engine::Runtime& runtime, tower::RenderHost& render, tower::InputHost& input,
                 const tower::HostOptions& options) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!render.PollEvents([&](const SDL_Event& e) { input.HandleEvent(e); })) break;
        Uint64 now = SDL_GetPerformanceCounter();
        runtime.Step(static_cast<float>((now - last) / frequency));
        last = now;
        if (int fps = runtime.TargetFrameRate(); fps > 0) {
            double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            double left = 1.0 / fps - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tower::ParseResult parsed = tower::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tower: %s\n%s", parsed.error.c_str(), tower::Usage().c_str());
        return 2;
    }
    tower::HostOptions options = parsed.options;
    if (options.help) {
        std::fputs(tower::Usage().c_str(), stdout);
        return 0;
    }
    if (!HasDisplay()) options.headless = true;
    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);

    engine::Runtime runtime;
    content::RegisterDemoScene(runtime.GetScenes());
    // Seed 0 asks the generator for a fresh seed from the clock.
    content::RegisterLevelScenes(runtime.GetScenes(), options.seed.value_or(0));
    if (!runtime.GetScenes().IsRegistered(options.scene)) {
        std::fprintf(stderr, "tower: unknown scene '%s' (known: level, demo)\n",
                     options.scene.c_str());
        return 2;
    }
    {
        tower::PhysicsHost physics(runtime, options);
        tower::RenderHost render(runtime, options);
        tower::AudioHost audio(runtime, options);
        tower::InputHost input(runtime, options);

        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(options.scene);

        if (options.headless || !render.Windowed())
            RunHeadless(runtime, options);
        else
            RunWindowed(runtime, render, input, options);
        runtime.Shutdown();
    }
    engine::Log::Info("tower: ran " + std::to_string(runtime.Time().frameCount) + " frames");
    return 0;
}
