#include "app/tower/HostProgram.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/drivers/AutoplayBot.h"
#include "app/drivers/MonkeyRun.h"
#include "app/drivers/RunReport.h"
#include "app/tower/AudioHost.h"
#include "app/tower/InputHost.h"
#include "app/tower/PhysicsHost.h"
#include "app/tower/QuietConsole.h"
#include "app/tower/RenderHost.h"
#include "app/tower/ScreenScript.h"
#include "app/tower/StopSignals.h"
#include "content/demo/DemoScene.h"
#include "content/init/InitScene.h"
#include "content/level/GameLevels.h"
#include "content/level/LevelScene.h"
#include "content/saving/GameSaves.h"
#include "content/shared/GameAssets.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace tower {

namespace {
bool PlaysLevels(const std::string& scene) {
    return scene == content::kInitScene || scene == content::kLevelScene;
}
}  // namespace

HostProgram::HostProgram(const HostOptions& options) : _options(options) {
    if (_options.scene.empty()) _options.scene = content::kInitScene;
    SetUpConsole();
    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    RegisterScenes();
    if (!_runtime.GetScenes().IsRegistered(_options.scene))
        throw std::invalid_argument("unknown scene '" + _options.scene +
                                    "' (known: init, level, demo)");
    if ((options.autoplay || options.levels) && !PlaysLevels(_options.scene))
        throw std::invalid_argument("levels are played from the scenes init and level, not '" +
                                    _options.scene + "'");
    _physics = std::make_unique<PhysicsHost>(_runtime, options);
    _render = std::make_unique<RenderHost>(_runtime, options);
    _audio = std::make_unique<AudioHost>(_runtime, options);
    _input = std::make_unique<InputHost>(_runtime, options);
    // Before any screen is built, so that the safe-area fitters see the notch.
    ScreenScript::ApplySafeArea(options);
    _runtime.Assets().EnableAll();
    if (_options.scene == content::kInitScene) StartGame();
    _runtime.GetScenes().Load(_options.scene);
    if (PlaysLevels(_options.scene)) StartMonitor();
    if (options.monkey) {
        _monkey = std::make_unique<MonkeyRun>(
            _runtime, *options.monkey, HeadlessFrameCount(options), options.width, options.height);
    }
    ScheduleTaps();
}

void HostProgram::ScheduleTaps() {
    if (_options.taps.empty()) return;
    engine::ScriptedInputSource* source = _bot ? &_bot->Source() : nullptr;
    if (source == nullptr && !_options.headless && _render->Windowed()) {
        // A script in place of the mouse would leave the window deaf to the person at it.
        engine::Log::Warning(
            "tower: --tap scripts headless runs and the bot; a window keeps its "
            "own pointer, so the taps are left out");
        return;
    }
    if (source == nullptr) {
        _taps = std::make_unique<engine::ScriptedInputSource>(
            engine::Vector2Int(_options.width, _options.height));
        _input->System().SetSource(_taps.get());
        source = _taps.get();
    }
    ScreenScript::ScheduleTaps(_options.taps, *source);
}

void HostProgram::SetUpConsole() {
    // The console is for people: warnings, errors and a line per level, unless asked for more.
    if (_options.verbose) return;
    if (_options.logEvents)
        _console = std::make_unique<QuietConsole>(&QuietConsole::IsSceneManagerLine);
    else
        _console = std::make_unique<QuietConsole>();
}

void HostProgram::RegisterScenes() {
    engine::Scenes& scenes = _runtime.GetScenes();
    content::RegisterDemoScene(scenes);
    // Seed 0 asks the generator for a fresh seed from the clock.
    content::RegisterLevelScenes(scenes, _options.seed.value_or(0));
    content::RegisterGameScenes(scenes, _options.seed);
    content::LevelValues::Get().levelNumber->SetValue(_options.level);
}

// The game starts at the asked level: as far into the list, with as many levels behind it.
void HostProgram::StartGame() {
    const content::GameAssets game = content::GameAssets::Get();
    const auto count = static_cast<std::int32_t>(content::GameLevels::Entries().size());
    const std::int32_t behind = std::max(_options.level, 1) - 1;
    game.currentLevelId->SetValue(behind % count);
    game.levelsCompleted->SetValue(behind);
    // Made now, with the start above as the progress of a first run, and before the init scene
    // lists them, so that they run with the host's interval.
    content::SavingOptions saving;
    saving.autosaveSeconds = _options.autosaveSeconds;
    saving.startFresh = _options.levelGiven;
    content::GameSaves(saving);
}

void HostProgram::StartMonitor() {
    _monitor = std::make_unique<RunMonitor>(
        _runtime, LevelsWanted(),
        [this](const RunMonitor::LevelRecord& level) { PrintSummary(level); });
    _runtime.AddSystem(*_monitor);
    if (!_options.autoplay) return;
    const PlayerStyle style = _options.player == "casual"
                                  ? PlayerStyle::Casual(_options.playerSeed.value_or(0))
                                  : PlayerStyle::Expert(_options.playerSeed);
    _bot = std::make_unique<AutoplayBot>(_runtime, _input->System(), LevelsWanted(), style);
    _runtime.AddSystem(*_bot);
}

void HostProgram::PrintSummary(const RunMonitor::LevelRecord& level) const {
    std::printf("%s\n", level.Summary().c_str());
    if (_options.provePath && _bot && _bot->Proof()) {
        const PathProof& proof = *_bot->Proof();
        std::printf("level %d path: %s, best count %d%s\n", static_cast<int>(level.level),
                    proof.proven ? "proven" : "none", static_cast<int>(proof.bestCount),
                    proof.proven
                        ? " at the finish"
                        : (" after ring " + std::to_string(proof.failingRing + 1)).c_str());
    }
    std::fflush(stdout);
}

int HostProgram::LevelsWanted() const {
    if (_options.levels) return *_options.levels;
    return _options.autoplay ? 1 : 0;
}

std::string HostProgram::AutoplaySummary() const {
    return _monitor ? _monitor->Summary() : std::string();
}

bool HostProgram::AutoplayDone() const {
    return _monitor && LevelsWanted() > 0 && _monitor->Done();
}

std::vector<RunMonitor::LevelRecord> HostProgram::PlayedLevels() const {
    if (!_monitor) return {};
    std::vector<RunMonitor::LevelRecord> levels = _monitor->Records();
    const RunMonitor::LevelRecord& current = _monitor->Current();
    if (_monitor->InLevel()) levels.push_back(current);
    return levels;
}

HostProgram::~HostProgram() {
    Shutdown();
    if (_bot) _runtime.RemoveSystem(*_bot);
    if (_monitor) _runtime.RemoveSystem(*_monitor);
    _bot.reset();
    _monitor.reset();
    if (_taps) _input->System().SetSource(nullptr);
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
    // A level cut short by the end of the run is told too.
    if (_monitor && _monitor->InLevel() && LevelsWanted() > 0) PrintSummary(_monitor->Current());
    _recordingFailed = !_audio->FinishRecording();
    try {
        if (!_options.reportFile.empty()) RunReport::Write(_options.reportFile, PlayedLevels());
    } catch (...) {
        // The quit save comes first, whatever became of the report.
        Shutdown();
        throw;
    }
    Shutdown();
}

std::string HostProgram::OutputFailure() const {
    std::string failure;
    if (const std::int64_t missing = _render->ScreenshotFailures(); missing > 0)
        failure = std::to_string(missing) + " screenshots could not be written";
    if (_recordingFailed)
        failure += (failure.empty() ? "" : "; ") +
                   std::string("the audio recording could not be written completely");
    return failure;
}

void HostProgram::Shutdown() {
    _runtime.Shutdown();
}

void HostProgram::StepHeadless() {
    _runtime.Step(_runtime.FixedFrameTime());
}

bool HostProgram::PollEvents() {
    // Content asks to quit (Back on the start screen) as closing the window does.
    if (_runtime.QuitRequested()) return false;
    bool running = false;
    if (_options.headless || !_render->Windowed())
        running = _render->PollEvents(nullptr);
    else
        running = _render->PollEvents([&](const SDL_Event& e) { _input->HandleEvent(e); });
    // A handled stop ends the run the way closing the window does: through the quit path.
    return running && !StopSignals::Requested();
}

void HostProgram::RunHeadless() {
    if (_monkey) return RunMonkey();
    const int frames = HeadlessFrameCount(_options);
    for (int i = 0; i < frames && !AutoplayDone() && PollEvents(); ++i) StepHeadless();
    if (_bot) _render->WriteCurrentFrame();
}

// The monkey's events take the window's path, so focus and pause reach the game as they would.
void HostProgram::RunMonkey() {
    std::vector<SDL_Event> events;
    const auto input = [this](const SDL_Event& e) { _input->HandleEvent(e); };
    for (;;) {
        events.clear();
        _monkey->BeforeFrame(events);
        if (_monkey->Done()) return;
        for (const SDL_Event& e : events) _render->DeliverEvent(e, input);
        // The platform's own events still count: a signal ends the run through the quit path.
        if (!PollEvents()) return;
        StepHeadless();
    }
}

void HostProgram::RunWindowed() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; (!_options.frames || frame < *_options.frames) && !AutoplayDone();
         ++frame) {
        if (!PollEvents()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        _runtime.Step(static_cast<float>((now - last) / frequency));
        last = now;
        if (int fps = _runtime.PreferredFrameRate(); fps > 0) {
            const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            const double left = 1.0 / fps - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
}

}  // namespace tower
