#include "engine/audio/AudioOutput.h"

#include "engine/audio/internal/SdlAudioBackend.h"
#include "engine/services/Log.h"

namespace engine {

AudioOutput::AudioOutput(Runtime& runtime, Mode mode, AudioFormat format) {
    if (mode == Mode::Device) {
        std::string error;
        _device = SdlAudioBackend::Open(format, error);
        if (_device) return;
        // A warning: someone at a window hears nothing, and this one line says why.
        Log::Warning("audio: no sound device (" + error + "); mixing offline");
    }
    _offline = std::make_unique<OfflineAudioBackend>(format);
    runtime.AddSystem(*_offline);
}

AudioOutput::~AudioOutput() = default;

const AudioFormat& AudioOutput::Format() const {
    return _device ? _device->Format() : _offline->Format();
}

}  // namespace engine
