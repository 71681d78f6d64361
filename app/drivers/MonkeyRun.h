#pragma once
#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/drivers/MonkeyInput.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace tarnwick::Runtime::UI {
class Menu;
}

namespace tower {

// A monkey at the controls for a number of frames, then hands off: it lets go of everything and
// only taps the buttons on the screen until the game shows its start screen again. The run is
// stuck when the start screen stays away longer than any level and its panel can take, during
// the monkey's frames or after them.
class MonkeyRun {
public:
    // Three minutes of game time: far longer than a level, its end and its panel take.
    static constexpr std::int64_t kMostFramesWithoutStartScreen = 180 * 60;
    // Frames between two taps while waiting for the start screen.
    static constexpr std::int64_t kTapEvery = 30;

    MonkeyRun(engine::Runtime& runtime, std::int32_t seed, int frames, int width, int height);

    // The window events that arrive before the next frame; once the run is Done, none, and the
    // frame is not to be run.
    void BeforeFrame(std::vector<SDL_Event>& out);
    // The monkey's frames are done and the start screen shows, or the run is stuck.
    bool Done() const { return _done; }
    bool Stuck() const { return _stuck; }
    // "monkey seed S: ..." with the figures of the run.
    std::string Summary() const;

private:
    // Whether the game's start screen is open. Games without one (the engine showcase) are
    // never stuck on it: they count as always there.
    bool StartScreenOpen();
    void Watch(std::int64_t frame);
    std::string LoadedSceneNames() const;

    engine::Runtime& _runtime;
    std::int32_t _seed;
    int _frames;
    MonkeyInput _input;
    engine::Ref<tarnwick::Runtime::UI::Menu> _startScreen;
    bool _hasStartScreen = false;
    bool _wasOpen = false;
    bool _done = false;
    bool _stuck = false;
    std::int64_t _framesRun = 0;
    std::int64_t _lastSeenAt = 0;
    std::int64_t _longestAway = 0;
    std::int64_t _startScreens = 0;
    std::int64_t _handOffFrames = 0;
    std::set<std::string> _scenes;
};

}  // namespace tower
