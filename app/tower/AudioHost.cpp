/*
 * Opens the audio output and, when an output path is given, records to it until the first call of
 * FinishRecording. The stored path doubles as the running flag: it is set after RecordTo returns
 * and emptied when the recording ends. The destructor calls FinishRecording too, which does
 * nothing after an earlier call.
 */
#include "app/tower/AudioHost.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/AudioOutput.h"
#include "engine/services/Log.h"

namespace tower {

namespace {
// A recording follows game time, so it needs the offline mixer even when a window is open.
engine::AudioOutput::Mode ModeFor(const HostOptions& options) {
    if (options.headless || !options.audioOut.empty()) return engine::AudioOutput::Mode::Offline;
    return engine::AudioOutput::Mode::Device;
}
}  // namespace

struct AudioHost::Impl {
    Impl(engine::Runtime& runtime, const HostOptions& options)
        : output(runtime, ModeFor(options)) {}
    engine::AudioOutput output;
    std::string recording;
};

AudioHost::AudioHost(engine::Runtime& runtime, const HostOptions& options)
    : _impl(std::make_unique<Impl>(runtime, options)) {
    if (options.audioOut.empty()) return;
    try {
        // Offline() is used unchecked here because ModeFor picks the offline mode for a non-empty
        // audioOut.
        _impl->output.Offline()->RecordTo(options.audioOut);
        _impl->recording = options.audioOut;
    } catch (const engine::AudioFormatError& e) {
        throw std::runtime_error(std::string("audio: no recording: ") + e.what());
    }
}

AudioHost::~AudioHost() {
    FinishRecording();
}

bool AudioHost::FinishRecording() {
    engine::OfflineAudioBackend* offline = _impl->output.Offline();
    if (_impl->recording.empty() || offline == nullptr) return true;
    // Emptied before StopRecording, so a failed stop is reported once and a later call returns
    // true.
    const std::string path = std::exchange(_impl->recording, std::string());
    if (!offline->StopRecording()) return false;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f",
                  double(offline->FramesMixed()) / offline->Format().sampleRate);
    engine::Log::Info("audio: wrote " + std::string(seconds) + " s to " + path);
    return true;
}

}  // namespace tower
