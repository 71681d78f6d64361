#pragma once
#include <memory>

#include "app/tower/HostOptions.h"
#include "app/tower/HostProgram.h"

namespace tower::web {

// The game in a browser page: the host program stepped from the browser's animation frames, so
// that the page's thread never waits. An autoplayed run steps the fixed frame time each frame,
// as a headless run does, and so plays the same game; a person's run follows the clock. The
// page's hide and show reach the game as the native focus and background changes do.
class PageLoop {
public:
    // Throws std::invalid_argument as HostProgram does.
    explicit PageLoop(const HostOptions& options);
    ~PageLoop();
    PageLoop(const PageLoop&) = delete;
    PageLoop& operator=(const PageLoop&) = delete;

    // Hands the frames to the browser; the loop runs until the run ends or the page goes.
    void Start();
    // The page was hidden (another tab, the phone's home screen, the tab closing) or shown again.
    void SetPageHidden(bool hidden);

private:
    static void Frame(void* loop);
    void Step();
    void Finish();

    std::unique_ptr<HostProgram> _program;
    double _lastMs = 0.0;
    bool _hidden = false;
    bool _finished = false;
    bool _drewFirst = false;
};

}  // namespace tower::web
