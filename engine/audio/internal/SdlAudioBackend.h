#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioFormat.h"

namespace engine {

// The sound card through SDL: the device's callback pulls mixed frames on the audio thread at the
// card's pace. Open it with Open; closing happens on destruction.
class SdlAudioBackend {
public:
    // Null, with `error` saying why, when no device opens. An empty `driver` lets SDL choose
    // (SDL_AUDIODRIVER, then its own order); a named one ("dummy") is opened in its place.
    static std::unique_ptr<SdlAudioBackend> Open(const AudioFormat& wanted, std::string& error,
                                                 const std::string& driver = {});
    ~SdlAudioBackend();
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // What the device accepted (rate and channels may differ from what was asked).
    const AudioFormat& Format() const { return _format; }
    const std::string& DriverName() const { return _driver; }

    // The device callback; public so that a test can pull a buffer without the audio thread.
    static void Callback(void* backend, Uint8* stream, int bytes);

private:
    SdlAudioBackend() = default;

    SDL_AudioDeviceID _device = 0;
    AudioFormat _format;
    std::string _driver;
};

}  // namespace engine
