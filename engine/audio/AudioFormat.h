#pragma once

namespace engine {

// The shape of mixed output: interleaved float frames.
struct AudioFormat {
    int sampleRate = 48000;
    int channels = 2;
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

}  // namespace engine
