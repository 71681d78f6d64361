#include "engine/audio/OfflineAudioBackend.h"

#include <cmath>

#include "engine/audio/MixAudio.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// Room for the longest frame the runtime allows (a third of a second) at normal time scale, so
// ordinary frames never allocate.
constexpr double kReservedSeconds = 1.0 / 3.0;
}  // namespace

OfflineAudioBackend::OfflineAudioBackend(AudioFormat format) : _format(format) {
    _block.reserve(static_cast<std::size_t>(std::ceil(kReservedSeconds * format.sampleRate)) *
                   static_cast<std::size_t>(format.channels));
}

OfflineAudioBackend::~OfflineAudioBackend() {
    if (Runtime::Exists()) Runtime::Current().RemoveSystem(*this);
    StopRecording();
}

void OfflineAudioBackend::EndFrame(const TimeState& time) {
    Advance(time.stepSeconds);
}

void OfflineAudioBackend::Advance(double seconds) {
    if (!(seconds > 0.0)) {
        _block.clear();
        return;
    }
    _owedFrames += seconds * _format.sampleRate;
    const double whole = std::floor(_owedFrames);
    _owedFrames -= whole;
    const int frames = static_cast<int>(whole);
    _block.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(_format.channels));
    RenderLiveSources(_format, _block.data(), frames);
    _framesMixed += frames;
    if (!_recording) return;
    _recording->Write(_block.data(), frames);
    // Once a second of sound the header catches up, so a run that dies leaves a playable file.
    _unflushedFrames += frames;
    if (_unflushedFrames >= _format.sampleRate) {
        _recording->Flush();
        _unflushedFrames = 0;
    }
}

void OfflineAudioBackend::RecordTo(const std::string& path, WavEncoding encoding) {
    StopRecording();
    _recording = std::make_unique<WavWriter>(path, _format, encoding);
}

bool OfflineAudioBackend::StopRecording() {
    if (!_recording) return true;
    const bool ok = _recording->Close();
    if (!ok)
        Log::Error("audio: the recording '" + _recording->Path() +
                   "' could not be written completely");
    _recording.reset();
    return ok;
}

}  // namespace engine
