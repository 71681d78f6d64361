#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/FrameSystem.h"

namespace engine {

// Mixes by game time instead of a sound card's clock: at the end of every frame it renders as
// many frames as the frame's scaled time covers (fractions carry over), so a headless run or a
// test hears exactly the same samples every time. It can record what it mixed to a WAV file.
// Added to the runtime by its owner; it takes itself out again when it goes away.
class OfflineAudioBackend final : public FrameSystem {
public:
    explicit OfflineAudioBackend(AudioFormat format = {});
    ~OfflineAudioBackend() override;
    OfflineAudioBackend(const OfflineAudioBackend&) = delete;
    OfflineAudioBackend& operator=(const OfflineAudioBackend&) = delete;

    void EndFrame(const TimeState& time) override;
    // Mixes `seconds` of sound now.
    void Advance(double seconds);

    // Starts writing every frame mixed from now on, as 16-bit PCM unless asked otherwise; throws
    // AudioFormatError when the file cannot be created. A recording already running is finished
    // first.
    void RecordTo(const std::string& path, WavEncoding encoding = WavEncoding::Pcm16);
    // Finishes the file; false when it could not be written completely.
    bool StopRecording();
    bool IsRecording() const { return _recording != nullptr; }

    const AudioFormat& Format() const { return _format; }
    // The frames mixed by the last Advance (or frame), interleaved.
    std::span<const float> LastBlock() const { return _block; }
    std::int64_t FramesMixed() const { return _framesMixed; }

private:
    AudioFormat _format;
    double _owedFrames = 0.0;
    std::int64_t _framesMixed = 0;
    std::int64_t _unflushedFrames = 0;
    std::vector<float> _block;
    std::unique_ptr<WavWriter> _recording;
};

}  // namespace engine
