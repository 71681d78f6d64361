/*
 * Opens the drawing side of the host and turns SDL events into runtime notifications. Construction
 * tries a window, then an offscreen one, then a renderer that draws nothing, so a renderer exists
 * whichever attempt succeeds. That renderer is wrapped in a ScheduledDrawing, which is what the
 * runtime gets as its system and what the frame counts and screenshots go through. Events polled
 * from SDL reach the caller's handler first and then the pause, focus and quit handling here,
 * whose answer says whether the run goes on.
 */
#include "app/tower/RenderHost.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/tower/ScheduledDrawing.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"

namespace tower {

struct RenderHost::Impl {
    engine::Runtime& runtime;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderSystem> renderer;
    std::unique_ptr<ScheduledDrawing> drawing;
    bool paused = false;

    explicit Impl(engine::Runtime& r) : runtime(r) {}
    // Teardown runs against the order of construction. The last picture is written while the
    // renderer still exists, and the runtime lets go of the drawing before it is destroyed. The
    // drawing holds a reference to the renderer, and the renderer was built on the window, so each
    // goes before what it depends on.
    ~Impl() {
        if (drawing) {
            drawing->Finish();
            runtime.RemoveSystem(*drawing);
        }
        drawing.reset();
        renderer.reset();
        window.reset();
    }

    // Leaves either both window and renderer set or both null, also when the window opened but the
    // renderer threw. Open relies on this: it tests only the renderer to see whether an attempt
    // worked.
    bool TryOpen(engine::WindowSettings settings) {
        try {
            window = std::make_unique<engine::Window>(settings);
            renderer = std::make_unique<engine::GlRenderer>(*window);
            return true;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("render: ") + e.what());
            renderer.reset();
            window.reset();
            return false;
        }
    }

    void Open(const HostOptions& options) {
        engine::WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.headless = options.headless;
        // A windowed request that fails gets a second attempt with headless set. A headless
        // request that fails is not repeated, as the settings would be the same.
        if (!TryOpen(settings) && !settings.headless) {
            engine::Log::Warning("render: no window; drawing offscreen instead");
            settings.headless = true;
            TryOpen(settings);
        }
        if (!renderer) {
            // The game still runs (and can be tested) without pictures, laid out for the size
            // it was asked to have.
            engine::Log::Error("render: running without drawing");
            renderer = std::make_unique<engine::NullRenderer>();
            engine::Screen::SetSize(options.width, options.height);
        }
        // Taken from what was really opened, not from the options: a windowed request that fell
        // back to offscreen gets the headless schedule, and so does a run without a window.
        const bool headless = window == nullptr || window->Headless();
        drawing =
            std::make_unique<ScheduledDrawing>(runtime, *renderer, DrawSchedule(options, headless));
        runtime.AddSystem(*drawing);
    }

    void RecordScreenshots(const HostOptions& options) {
        if (options.screenshotDir.empty()) return;
        std::error_code error;
        // The error_code overload reports failure without throwing, and a folder that already
        // exists is no error, so repeated runs can share one.
        std::filesystem::create_directories(options.screenshotDir, error);
        // Pictures asked for and never written are a failed run, found out before it starts.
        if (error)
            throw std::runtime_error("cannot make the screenshot folder \"" +
                                     options.screenshotDir + "\": " + error.message());
        drawing->Record(std::make_unique<ScreenshotRecorder>(*renderer, options.screenshotDir));
    }

    // Passes on changes only. Minimizing and going to the background may both arrive for one
    // switch; the second finds the state already set, so the game hears of a single pause.
    void SetPaused(bool pause) {
        if (pause == paused) return;
        paused = pause;
        runtime.SendApplicationPause(pause);
    }

    // False when the event ends the run.
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        runtime.SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        runtime.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        return false;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        return true;
    }
};

RenderHost::RenderHost(engine::Runtime& runtime, const HostOptions& options)
    : _impl(std::make_unique<Impl>(runtime)) {
    // Open comes first because the recorder is handed to the drawing it creates. If the folder
    // cannot be made, the exception leaves this constructor, but the finished Impl is still
    // destroyed and takes its system out of the runtime.
    _impl->Open(options);
    _impl->RecordScreenshots(options);
}

RenderHost::~RenderHost() = default;

std::int64_t RenderHost::ScreenshotFailures() const {
    return _impl->drawing->ScreenshotFailures();
}

std::int64_t RenderHost::FramesDrawn() const {
    return _impl->drawing->FramesDrawn();
}

void RenderHost::WriteCurrentFrame() {
    _impl->drawing->WriteCurrent();
}

bool RenderHost::Windowed() const {
    return _impl->window != nullptr && !_impl->window->Headless();
}

bool RenderHost::PollEvents(const std::function<void(const SDL_Event&)>& forward) {
    // DeliverEvent stands left of the && so that it runs even after a quit: the queue is emptied,
    // and one false answer keeps the result false.
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) running = DeliverEvent(e, forward) && running;
    return running;
}

bool RenderHost::DeliverEvent(const SDL_Event& e,
                              const std::function<void(const SDL_Event&)>& forward) {
    // Forwarding comes before handling, so the receiver also sees the event that ends the run. An
    // empty function is skipped.
    if (forward) forward(e);
    return _impl->Handle(e);
}

}  // namespace tower
