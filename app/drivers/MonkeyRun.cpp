/*
 * BeforeFrame drives the run, once ahead of each frame: it first lets Watch judge the frame just
 * finished, then picks the phase from the count of calls. The phases are random input, one call
 * that lets go, and a wait with occasional taps. Watch keeps the record of when the start screen
 * was last seen and can end the run in any phase.
 */
#include "app/drivers/MonkeyRun.h"

#include <algorithm>

#include "content/ui/UiScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/Menu.h"

namespace tower {

namespace {

using tarnwick::Runtime::UI::Menu;

// Null when the UI scene is not loaded or has no menu of that name.
Menu* FindStartScreen(engine::Runtime& runtime) {
    engine::Scene* ui = runtime.GetScenes().FindScene(content::kUiScene);
    if (ui == nullptr) return nullptr;
    for (engine::SceneObject* root : ui->RootObjects())
        for (Menu* menu : root->FindComponentsInSubtree<Menu>(true))
            if (menu->Owner().Name() == content::UiNames::kStartScreen) return menu;
    return nullptr;
}

}  // namespace

// Levels are loaded beside the game's other scenes, so the active scene alone may not change
// when a level does.
std::string MonkeyRun::LoadedSceneNames() const {
    std::string names;
    // The comma keeps names apart: without it, scenes "A" and "BC" would read the same as "AB" and
    // "C".
    for (engine::Scene* scene : _runtime.GetScenes().LoadedScenes()) names += scene->Name() + ',';
    return names;
}

// Only a reference to the runtime is kept, so it must outlive the run.
MonkeyRun::MonkeyRun(engine::Runtime& runtime, std::int32_t seed, int frames, int width, int height)
    : _runtime(runtime), _seed(seed), _frames(frames), _input(seed, width, height) {}

bool MonkeyRun::StartScreenOpen() {
    // Looked up again whenever the reference is empty.
    if (!_startScreen) {
        if (Menu* menu = FindStartScreen(_runtime)) {
            _startScreen = engine::Ref<Menu>(menu);
            _hasStartScreen = true;
        }
    }
    // Without a menu this counts as open only if none was ever found and the UI scene is not
    // loaded. Once one has been seen, its absence counts as closed.
    if (!_startScreen)
        return !_hasStartScreen && _runtime.GetScenes().FindScene(content::kUiScene) == nullptr;
    return _startScreen->IsOpen();
}

void MonkeyRun::Watch(std::int64_t frame) {
    const bool open = StartScreenOpen();
    if (open) {
        if (!_wasOpen) ++_startScreens;
        // The gap is taken before _lastSeenAt moves: seen at frame 100 and next at 400 gives 300.
        // A final gap that ends in being stuck is never recorded here.
        _longestAway = std::max(_longestAway, frame - _lastSeenAt);
        _lastSeenAt = frame;
    } else if (frame - _lastSeenAt > kMostFramesWithoutStartScreen) {
        _stuck = true;
        _done = true;
    }
    // Set last, because the count of start screens above needs the previous value to spot an
    // opening.
    _wasOpen = open;
    for (engine::Scene* scene : _runtime.GetScenes().LoadedScenes()) _scenes.insert(scene->Name());
}

void MonkeyRun::BeforeFrame(std::vector<SDL_Event>& out) {
    // The runtime still holds the number of the last frame; the events are for the one after it.
    const std::int64_t frame = _runtime.Time().frameNumber + 1;
    Watch(frame - 1);
    if (_done) return;
    ++_framesRun;
    if (_framesRun <= _frames) {
        _input.EventsBeforeFrame(frame, LoadedSceneNames(), out);
        return;
    }
    // With 100 frames, calls 1 to 100 are the monkey's, call 101 lets go, and the wait starts at
    // call 102.
    if (_framesRun == _frames + 1) {
        _input.LetGo(frame, out);
        return;
    }
    // An open start screen ends the run before any tap, so the game is not started again.
    if (_wasOpen) {
        _done = true;
        return;
    }
    ++_handOffFrames;
    if (_handOffFrames % kTapEvery == 0) _input.TapButton(frame, out);
}

std::string MonkeyRun::Summary() const {
    const MonkeyInput::Counts& c = _input.GetCounts();
    std::string scenes;
    for (const std::string& name : _scenes) scenes += (scenes.empty() ? "" : " ") + name;
    std::string text =
        "monkey seed " + std::to_string(_seed) + ": " +
        std::to_string(std::min<std::int64_t>(_framesRun, _frames)) + " frames, " +
        std::to_string(_handOffFrames) + " more to the start screen; " +
        (_hasStartScreen ? std::to_string(_startScreens) + " start screens, at most " +
                               std::to_string(_longestAway) + " frames apart; "
                         : std::string("no start screen in this scene; ")) +
        std::to_string(c.presses) + " presses, " + std::to_string(c.buttonTaps) + " on buttons, " +
        std::to_string(c.drags) + " drag steps, " + std::to_string(c.fingerPresses) +
        " finger presses, " + std::to_string(c.multiPointerFrames) +
        " frames with several pointers, " + std::to_string(c.heldAcrossSceneSwitch) +
        " held across a scene switch, " + std::to_string(c.focusLosses) + " focus losses (" +
        std::to_string(c.backgrounds) + " to the background) with " +
        std::to_string(c.eventsWhileUnfocused) + " events meanwhile; scenes: " + scenes;
    if (_stuck)
        text += "; STUCK: no start screen for " + std::to_string(kMostFramesWithoutStartScreen) +
                " frames";
    return text;
}

}  // namespace tower
