#include "app/tower/RenderHost.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"

namespace tower {

namespace {

// Frames between two screenshots; the last frame is always written too.
constexpr std::int64_t kScreenshotEvery = 10;

// Writes the picture of every Nth frame (and the last one) into a folder. It runs at the render
// point right after the renderer, so the picture it takes is the frame just drawn.
class ScreenshotRecorder final : public engine::FrameSystem {
public:
    ScreenshotRecorder(engine::Runtime& runtime, engine::RenderSystem& renderer,
                       std::filesystem::path folder, std::int64_t lastFrame)
        : _runtime(runtime), _renderer(renderer), _folder(std::move(folder)), _last(lastFrame) {}

    void Render() override {
        _drawnFrame = _runtime.Time().frameCount;
        if (_drawnFrame % kScreenshotEvery == 0 || _drawnFrame == _last) Write();
    }

    // The frame the run ended on, when it was not written yet (a window closed mid-way).
    void Finish() {
        if (_drawnFrame > 0 && _drawnFrame != _writtenFrame) Write();
    }

private:
    void Write() {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05lld.png", static_cast<long long>(_drawnFrame));
        if (_renderer.Screenshot((_folder / name).string())) _writtenFrame = _drawnFrame;
    }

    engine::Runtime& _runtime;
    engine::RenderSystem& _renderer;
    std::filesystem::path _folder;
    std::int64_t _last;
    std::int64_t _drawnFrame = 0;
    std::int64_t _writtenFrame = 0;
};

}  // namespace

struct RenderHost::Impl {
    engine::Runtime& runtime;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderSystem> renderer;
    std::unique_ptr<ScreenshotRecorder> recorder;
    bool paused = false;

    explicit Impl(engine::Runtime& r) : runtime(r) {}
    ~Impl() {
        if (recorder) {
            recorder->Finish();
            runtime.RemoveSystem(*recorder);
        }
        if (renderer) runtime.RemoveSystem(*renderer);
        recorder.reset();
        renderer.reset();
        window.reset();
    }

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
        if (!TryOpen(settings) && !settings.headless) {
            engine::Log::Warning("render: no window; drawing offscreen instead");
            settings.headless = true;
            TryOpen(settings);
        }
        if (!renderer) {
            // The game still runs (and can be tested) without pictures.
            engine::Log::Error("render: running without drawing");
            renderer = std::make_unique<engine::NullRenderer>();
        }
        runtime.AddSystem(*renderer);
    }

    void RecordScreenshots(const HostOptions& options) {
        if (options.screenshotDir.empty()) return;
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error) {
            engine::Log::Error("render: cannot make the screenshot folder \"" +
                               options.screenshotDir + "\": " + error.message());
            return;
        }
        recorder = std::make_unique<ScreenshotRecorder>(runtime, *renderer, options.screenshotDir,
                                                        options.frames.value_or(-1));
        runtime.AddSystem(*recorder);
    }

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
    _impl->Open(options);
    _impl->RecordScreenshots(options);
}

RenderHost::~RenderHost() = default;

bool RenderHost::Windowed() const {
    return _impl->window != nullptr && !_impl->window->Headless();
}

bool RenderHost::PollEvents(const std::function<void(const SDL_Event&)>& forward) {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (forward) forward(e);
        running = _impl->Handle(e) && running;
    }
    return running;
}

}  // namespace tower
