#pragma once
#include <memory>
#include <string>

#include "engine/audio/PcmData.h"
#include "engine/core/Asset.h"

namespace engine {

// A sound asset. Its samples never change once made, so the mixer can read them on the audio
// thread without a lock, and a voice that still plays a clip keeps its samples alive.
class AudioClip final : public Asset {
public:
    // Throws AudioFormatError for unusable data.
    explicit AudioClip(PcmData data);
    // Reads a WAV file; throws AudioFormatError naming the file when it cannot.
    static PcmData LoadWav(const std::string& path);

    int Frames() const { return _data->Frames(); }
    int Channels() const { return _data->channels; }
    int Frequency() const { return _data->sampleRate; }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(_data->Seconds()); }
    const PcmData& Data() const { return *_data; }
    const std::shared_ptr<const PcmData>& Shared() const { return _data; }

private:
    std::shared_ptr<const PcmData> _data;
};

}  // namespace engine
