#include "app/tower/HostProgram.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "app/tower/AudioHost.h"
#include "app/tower/InputHost.h"
#include "app/tower/PhysicsHost.h"
#include "app/tower/RenderHost.h"
#include "content/demo/DemoScene.h"
#include "content/level/LevelScene.h"
#include "engine/services/Paths.h"

namespace tower {

HostProgram::HostProgram(const HostOptions& options) : _options(options) {
    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    content::RegisterDemoScene(_runtime.GetScenes());
    // Seed 0 asks the generator for a fresh seed from the clock.
    content::RegisterLevelScenes(_runtime.GetScenes(), options.seed.value_or(0));
    if (!_runtime.GetScenes().IsRegistered(options.scene))
        throw std::invalid_argument("unknown scene '" + options.scene + "' (known: level, demo)");
    _physics = std::make_unique<PhysicsHost>(_runtime, options);
    _render = std::make_unique<RenderHost>(_runtime, options);
    _audio = std::make_unique<AudioHost>(_runtime, options);
    _input = std::make_unique<InputHost>(_runtime, options);
    _runtime.Assets().EnableAll();
    _runtime.GetScenes().Load(options.scene);
}

HostProgram::~HostProgram() {
    Shutdown();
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
    const int frames = HeadlessFrameCount(_options);
    for (int i = 0; i < frames; ++i) StepHeadless();
}

void HostProgram::RunWindowed() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; !_options.frames || frame < *_options.frames; ++frame) {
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
