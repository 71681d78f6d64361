/*
 * Checks that sound data has a usable shape and builds sounds from a function. Generate runs
 * Validate on the still empty data first, so a bad channel count or rate is refused before memory
 * is sized from it.
 */
#include "engine/audio/PcmData.h"

#include <string>

#include "engine/audio/AudioFormatError.h"

namespace engine {

namespace {
// Beyond these nothing real exists, and the mixer's arithmetic stays well inside its types.
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 768000;
}  // namespace

void PcmData::Validate() const {
    if (channels < 1 || channels > kMaxChannels)
        throw AudioFormatError("sound data has " + std::to_string(channels) + " channels (1 to " +
                               std::to_string(kMaxChannels) + " are supported)");
    if (sampleRate < 1 || sampleRate > kMaxSampleRate)
        throw AudioFormatError("sound data has a sample rate of " + std::to_string(sampleRate));
    // The channel check above must come first, or this could divide by zero. Seven samples for two
    // channels fail here; no samples at all pass as an empty sound.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw AudioFormatError("sound data ends inside a frame: " + std::to_string(samples.size()) +
                               " samples for " + std::to_string(channels) + " channels");
}

PcmData PcmData::Generate(int channels, int sampleRate, int frames,
                          const std::function<float(int, int)>& sample) {
    PcmData data{channels, sampleRate, {}};
    data.Validate();
    if (frames < 0) throw AudioFormatError("a sound cannot have a negative length");
    data.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // Calls run frame by frame, channels in order, so a sample function that keeps state sees time
    // move forward.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            data.samples[static_cast<std::size_t>(f) * channels + c] = sample(f, c);
    return data;
}

}  // namespace engine
