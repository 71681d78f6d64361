#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/drivers/RunMonitor.h"
#include "app/tower/HostOptions.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInputSource.h"

namespace tower {

class PhysicsHost;
class RenderHost;
class AudioHost;
class InputHost;
class AutoplayBot;
class QuietConsole;
class MonkeyRun;

// The game as the host program runs it: the engine's rooms set up for the options, the content's
// scenes registered and the first one loaded. main() runs one; tests run the very same program
// in-process.
class HostProgram {
public:
    // Throws std::invalid_argument when the first scene is unknown or the options do not fit it,
    // std::runtime_error when an output asked for (screenshots, the audio recording) cannot be
    // set up.
    explicit HostProgram(const HostOptions& options);
    ~HostProgram();
    HostProgram(const HostProgram&) = delete;
    HostProgram& operator=(const HostProgram&) = delete;

    // Headless (asked for, or no window could open): the asked frames of the fixed frame time.
    // In a window: frames of real time until it closes or the asked frames have run. A run with
    // a level count (autoplay has one) also ends once that many levels have been played. Shuts
    // the runtime down afterwards, and writes the report when one was asked for.
    void Run();
    // One headless frame, for tests that look at the game between frames.
    void StepHeadless();
    // Hands SDL's pending events to the game: quit requests, focus and background changes (and,
    // in a window, the pointer). False when one of them asks the run to end. Headless runs take
    // them too; a handled stop (StopSignals) also answers false, so that it ends the run through
    // the quit path, which saves.
    bool PollEvents();
    // After Run: what of the outputs asked for could not be written (screenshots, the audio
    // recording), or empty. The report's failure is an exception of Run.
    std::string OutputFailure() const;
    // Quit notification and unload; safe to call more than once.
    void Shutdown();

    engine::Runtime& GetRuntime() { return _runtime; }
    bool Autoplaying() const { return _bot != nullptr; }
    // The summary line of the level now played (or the last one).
    std::string AutoplaySummary() const;
    // Whether the run has played the levels it was to play.
    bool AutoplayDone() const;
    // The levels that ended so far, with the unfinished one last when the run stopped early.
    std::vector<RunMonitor::LevelRecord> PlayedLevels() const;
    // Levels the run was to play; 0 when it runs until the frames or the window end it.
    int LevelsWanted() const;
    AutoplayBot* Bot() { return _bot.get(); }
    RunMonitor* Monitor() { return _monitor.get(); }
    RenderHost& Render() { return *_render; }
    // With --monkey: the run, for its summary line and whether the game got stuck.
    const MonkeyRun* Monkey() const { return _monkey.get(); }
    std::int64_t FrameCount() const { return _runtime.Time().frameNumber; }

private:
    void RegisterScenes();
    void SetUpConsole();
    void StartGame();
    void StartMonitor();
    void PrintSummary(const RunMonitor::LevelRecord& level) const;
    void RunHeadless();
    void RunWindowed();
    void RunMonkey();
    // The options' scripted taps go to the bot's pointer when it plays, else to a scripted
    // pointer of the host's own in a headless run; a window keeps its real pointer.
    void ScheduleTaps();

    HostOptions _options;
    engine::Runtime _runtime;
    std::unique_ptr<QuietConsole> _console;
    std::unique_ptr<PhysicsHost> _physics;
    std::unique_ptr<RenderHost> _render;
    std::unique_ptr<AudioHost> _audio;
    std::unique_ptr<InputHost> _input;
    std::unique_ptr<RunMonitor> _monitor;
    std::unique_ptr<AutoplayBot> _bot;
    std::unique_ptr<MonkeyRun> _monkey;
    std::unique_ptr<engine::ScriptedInputSource> _taps;
    bool _recordingFailed = false;
};

}  // namespace tower
