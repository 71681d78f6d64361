#pragma once
#include <functional>
#include <vector>

namespace engine {

// Uncompressed sound: interleaved float samples in -1..1, `channels` per frame.
struct PcmData {
    int channels = 1;
    int sampleRate = 48000;
    std::vector<float> samples;

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }

    // Throws AudioFormatError when the shape is unusable (no channels, no rate, a partial frame).
    void Validate() const;

    // `frames` frames whose samples come from sample(frame, channel); sounds made in code.
    static PcmData Generate(int channels, int sampleRate, int frames,
                            const std::function<float(int frame, int channel)>& sample);
};

}  // namespace engine
