#include "engine/audio/internal/SdlAudioBackend.h"

#include "engine/audio/MixAudio.h"

#if defined(TOWER_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

namespace engine {

namespace {

#if defined(TOWER_HAVE_ALSA)
// Variadic, as the library calls it; everything it would say reaches us as SDL's error anyway.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card the library behind SDL's default driver writes several lines of its own
// to standard error before SDL reports the failure; the failure is reported once, by the caller.
void SilenceDriverNoise() {
#if defined(TOWER_HAVE_ALSA)
    snd_lib_error_set_handler(&IgnoreAlsaError);
#endif
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const AudioFormat& wanted,
                                                       std::string& error,
                                                       const std::string& driver) {
    SilenceDriverNoise();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!driver.empty()) {
        SDL_AudioQuit();
        if (SDL_AudioInit(driver.c_str()) != 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.channels = static_cast<Uint8>(wanted.channels);
    want.format = AUDIO_F32SYS;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->_device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (backend->_device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->_format = {have.freq, have.channels};
    const char* name = SDL_GetCurrentAudioDriver();
    backend->_driver = name != nullptr ? name : "";
    SDL_PauseAudioDevice(backend->_device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for a callback in progress, so nothing mixes once this returns.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* backend, Uint8* stream, int bytes) {
    const auto* self = static_cast<const SdlAudioBackend*>(backend);
    const int frames = bytes / static_cast<int>(sizeof(float) * self->_format.channels);
    RenderLiveSources(self->_format, reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
