#pragma once
#include <span>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// The mixer: renders `frames` frames of `format` into `out` (frames × channels floats, overwritten)
// from the playing voices, and advances them. Pitch resamples the clip (linear interpolation);
// a voice that reaches the end of its clip stops, or wraps when it loops. Output is clamped to
// -1..1. It allocates nothing and takes no lock: the same function serves the device callback
// and the offline backend.
void MixAudio(std::span<AudioVoice* const> voices, const AudioFormat& format, float* out,
              int frames);

// MixAudio over every live source, under the registry's lock.
void RenderLiveSources(const AudioFormat& format, float* out, int frames);

}  // namespace engine
