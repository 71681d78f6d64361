#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/core/Runtime.h"

namespace engine {

class SdlAudioBackend;

// Where a run's sound goes: the sound card, or the offline mixer (headless runs, recordings, and
// machines without a sound card, which fall back to it with one warning line).
class AudioOutput {
public:
    enum class Mode { Device, Offline };

    AudioOutput(Runtime& runtime, Mode mode, AudioFormat format = {});
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool UsesDevice() const { return _device != nullptr; }
    // Null while the sound card plays.
    OfflineAudioBackend* Offline() const { return _offline.get(); }
    const AudioFormat& Format() const;

private:
    std::unique_ptr<SdlAudioBackend> _device;
    std::unique_ptr<OfflineAudioBackend> _offline;
};

}  // namespace engine
