#include "app/web/PageLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>

#include "app/web/PageBridge.h"
#include "engine/services/Log.h"

namespace tower::web {

PageLoop::PageLoop(const HostOptions& options) : _program(std::make_unique<HostProgram>(options)) {
    // The input source starts out with the size asked for, in the page's units; the window
    // tells it the size in pixels, which differ on high-density screens.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.windowID = SDL_GetWindowID(window);
        SDL_GetWindowSize(window, &resized.window.data1, &resized.window.data2);
        SDL_PushEvent(&resized);
    }
}

PageLoop::~PageLoop() = default;

void PageLoop::Start() {
    _lastMs = emscripten_get_now();
    // 0 frames a second: the browser's animation frames. Never returns to the caller.
    emscripten_set_main_loop_arg(&PageLoop::Frame, this, 0, 1);
}

void PageLoop::Frame(void* loop) {
    auto* self = static_cast<PageLoop*>(loop);
    // What ends a native run with an error line ends the page's run with the same line, shown
    // in the page too, instead of an abort in the middle of a frame.
    try {
        self->Step();
    } catch (const std::exception& e) {
        self->_finished = true;
        emscripten_cancel_main_loop();
        std::fprintf(stderr, "tower: %s\n", e.what());
        PageBridge::ShowFailure(e.what());
    }
}

void PageLoop::Step() {
    if (_finished) return;
    if (!_program->PollEvents()) return Finish();
    const double now = emscripten_get_now();
    engine::Runtime& runtime = _program->GetRuntime();
    const float seconds = _program->Autoplaying() ? runtime.FixedFrameTime()
                                                  : static_cast<float>((now - _lastMs) / 1000.0);
    _lastMs = now;
    runtime.Step(seconds);
    if (!_drewFirst) {
        _drewFirst = true;
        PageBridge::FirstFrameDrawn();
    }
    if (_program->AutoplayDone()) Finish();
}

void PageLoop::SetPageHidden(bool hidden) {
    if (hidden == _hidden || _finished) return;
    _hidden = hidden;
    engine::Runtime& runtime = _program->GetRuntime();
    // Hidden, a page gets no frames and may be closed without another word: this is the last
    // moment the game is sure to run, as when a phone's app goes to the background.
    if (hidden) {
        runtime.SendApplicationFocus(false);
        runtime.SendApplicationPause(true);
    } else {
        runtime.SendApplicationPause(false);
        runtime.SendApplicationFocus(true);
        // The hidden time is not game time.
        _lastMs = emscripten_get_now();
    }
}

void PageLoop::Finish() {
    _finished = true;
    emscripten_cancel_main_loop();
    const long long frames = static_cast<long long>(_program->FrameCount());
    // The quit notification saves, as a native run's end does.
    _program->Shutdown();
    engine::Log::Info("tower: ran " + std::to_string(frames) + " frames");
    std::fflush(stdout);
    PageBridge::RunEnded();
}

}  // namespace tower::web
