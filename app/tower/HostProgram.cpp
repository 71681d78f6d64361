#include "app/tower/HostProgram.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/tower/AudioHost.h"
#include "app/tower/AutoplayBot.h"
#include "app/tower/InputHost.h"
#include "app/tower/MonkeyRun.h"
#include "app/tower/PhysicsHost.h"
#include "app/tower/QuietConsole.h"
#include "app/tower/RenderHost.h"
#include "app/tower/RunMonitor.h"
#include "content/demo/DemoScene.h"
#include "content/init/InitScene.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelValues.h"
#include "content/saving/GameSaves.h"
#include "engine/services/Paths.h"

namespace tower {

HostProgram::HostProgram(const HostOptions& options) : _options(options) {
    // Until the bot plays the whole game, it plays the level on its own.
    if (_options.scene.empty())
        _options.scene = options.autoplay ? content::kLevelScene : content::kInitScene;
    // A bot's run is read by its summary line: the console keeps only warnings and errors.
    if (options.autoplay || options.monkey) _console = std::make_unique<QuietConsole>();
    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    content::RegisterDemoScene(_runtime.GetScenes());
    // Seed 0 asks the generator for a fresh seed from the clock.
    content::RegisterLevelScenes(_runtime.GetScenes(), options.seed.value_or(0));
    content::RegisterGameScenes(_runtime.GetScenes(), options.seed);
    // Made here, before the init scene lists it, so that the host's interval is the one it runs.
    content::GameSaves({.autosaveSeconds = options.autosaveSeconds});
    content::LevelValues::Get().levelNumber->SetValue(options.level);
    if (!_runtime.GetScenes().IsRegistered(_options.scene))
        throw std::invalid_argument("unknown scene '" + _options.scene +
                                    "' (known: init, level, demo)");
    _physics = std::make_unique<PhysicsHost>(_runtime, options);
    _render = std::make_unique<RenderHost>(_runtime, options);
    _audio = std::make_unique<AudioHost>(_runtime, options);
    _input = std::make_unique<InputHost>(_runtime, options);
    _runtime.Assets().EnableAll();
    _runtime.GetScenes().Load(_options.scene);
    if (options.autoplay) StartAutoplay();
    if (options.monkey) {
        _monkey = std::make_unique<MonkeyRun>(
            _runtime, *options.monkey, HeadlessFrameCount(options), options.width, options.height);
    }
}

void HostProgram::StartAutoplay() {
    if (_options.scene != content::kLevelScene)
        throw std::invalid_argument("autoplay plays the level scene, not '" + _options.scene + "'");
    _monitor = std::make_unique<RunMonitor>(_runtime, _options.level, _options.seed.value_or(0));
    _bot = std::make_unique<AutoplayBot>(_runtime, _input->System());
    _runtime.AddSystem(*_monitor);
    _runtime.AddSystem(*_bot);
}

std::string HostProgram::AutoplaySummary() const {
    return _monitor ? _monitor->Summary() : std::string();
}

bool HostProgram::AutoplayDone() const {
    return _monitor && _monitor->Done();
}

HostProgram::~HostProgram() {
    Shutdown();
    if (_bot) _runtime.RemoveSystem(*_bot);
    if (_monitor) _runtime.RemoveSystem(*_monitor);
    _bot.reset();
    _monitor.reset();
    // The rooms go before the runtime, the last one set up first.
    _input.reset();
    _audio.reset();
    _render.reset();
    _physics.reset();
}

void HostProgram::Run() {
    if (_options.headless || !_render->Windowed())
        RunHeadless();
    else
        RunWindowed();
    Shutdown();
}

void HostProgram::Shutdown() {
    _runtime.Shutdown();
}

void HostProgram::StepHeadless() {
    _runtime.Step(_runtime.FixedFrameTime());
}

void HostProgram::RunHeadless() {
    if (_monkey) return RunMonkey();
    const int frames = HeadlessFrameCount(_options);
    for (int i = 0; i < frames && !AutoplayDone(); ++i) StepHeadless();
    if (_monitor) _render->WriteCurrentFrame();
}

// The monkey's events take the window's path, so focus and pause reach the game as they would.
void HostProgram::RunMonkey() {
    std::vector<SDL_Event> events;
    const auto input = [this](const SDL_Event& e) { _input->HandleEvent(e); };
    while (!_monkey->Done()) {
        events.clear();
        _monkey->BeforeFrame(events);
        for (const SDL_Event& e : events) _render->DeliverEvent(e, input);
        StepHeadless();
    }
}

void HostProgram::RunWindowed() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; (!_options.frames || frame < *_options.frames) && !AutoplayDone();
         ++frame) {
        if (!_render->PollEvents([&](const SDL_Event& e) { _input->HandleEvent(e); })) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        _runtime.Step(static_cast<float>((now - last) / frequency));
        last = now;
        if (int fps = _runtime.TargetFrameRate(); fps > 0) {
            const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            const double left = 1.0 / fps - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
}

}  // namespace tower
