/*
 * Sums the playing voices into one interleaved float buffer. RenderLiveSources takes the
 * registry's lock and hands its voices to MixAudio, which clears the buffer, lets MixVoice add
 * each playing voice, and clamps the sum. MixVoice also writes position and the playing flag back,
 * so each call carries on where the last one ended.
 */
#include "engine/audio/MixAudio.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/AudioVoiceRegistry.h"

namespace engine {

namespace {

// One output channel's sample of a clip frame: mono clips feed every channel, a mono output
// hears the average of the clip's channels, and output channels the clip lacks stay silent.
float ChannelSample(const float* frame, int clipChannels, int outChannels, int channel) {
    if (clipChannels == 1) return frame[0];
    if (outChannels == 1) {
        float sum = 0.0f;
        for (int c = 0; c < clipChannels; ++c) sum += frame[c];
        return sum / float(clipChannels);
    }
    return channel < clipChannels ? frame[channel] : 0.0f;
}

void MixVoice(AudioVoice& voice, const AudioFormat& format, float* out, int frames) {
    const PcmData& pcm = *voice.clip;
    const int length = pcm.Frames();
    if (length == 0) {
        voice.playing = false;
        return;
    }
    // Clip frames advanced per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output steps
    // 0.5, so each clip frame spans two output frames.
    const double step = double(std::max(voice.pitch, 0.0f)) * pcm.sampleRate / format.sampleRate;
    // Pitch 0 holds the sound where it is; it is still playing, but nothing can be heard.
    if (step <= 0.0) return;
    // Read once per call, so a volume change is heard from the next block on.
    const float gain = voice.volume * (voice.group ? voice.group->Effective() : 1.0f);
    const int clipChannels = pcm.channels;
    const float* samples = pcm.samples.data();
    double position = voice.position;
    for (int f = 0; f < frames; ++f) {
        const int index = static_cast<int>(position);
        const float frac = static_cast<float>(position - index);
        // The last frame blends into frame 0 when looping; otherwise -1 makes it blend into
        // silence.
        const int nextIndex = index + 1 < length ? index + 1 : (voice.loop ? 0 : -1);
        const float* a = samples + std::size_t(index) * clipChannels;
        float* o = out + std::size_t(f) * format.channels;
        for (int c = 0; c < format.channels; ++c) {
            const float s0 = ChannelSample(a, clipChannels, format.channels, c);
            const float s1 = nextIndex < 0
                                 ? 0.0f
                                 : ChannelSample(samples + std::size_t(nextIndex) * clipChannels,
                                                 clipChannels, format.channels, c);
            // With s0 0.2, s1 0.6 and frac 0.25 the sample is 0.3 before gain.
            o[c] += gain * (s0 + (s1 - s0) * frac);
        }
        position += step;
        if (position >= length) {
            if (!voice.loop) {
                voice.playing = false;
                break;
            }
            // A large step can pass several loops at once: in a 3-frame clip, position 9.5 wraps
            // to 0.5, where subtracting the length once would leave 6.5, out of range.
            position = std::fmod(position, double(length));
        }
    }
    voice.position = voice.playing ? position : 0.0;
}

}  // namespace

void MixAudio(std::span<AudioVoice* const> voices, const AudioFormat& format, float* out,
              int frames) {
    if (frames <= 0) return;
    const std::size_t count = std::size_t(frames) * std::size_t(format.channels);
    std::fill(out, out + count, 0.0f);
    for (AudioVoice* voice : voices)
        if (voice->playing && voice->clip) MixVoice(*voice, format, out, frames);
    // Clamped after the whole sum, so voices can still cancel: 0.8 + 0.7 - 0.6 gives 0.9.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void RenderLiveSources(const AudioFormat& format, float* out, int frames) {
    std::lock_guard lock(AudioVoiceRegistry::Mutex());
    MixAudio(AudioVoiceRegistry::Voices(), format, out, frames);
}

}  // namespace engine
