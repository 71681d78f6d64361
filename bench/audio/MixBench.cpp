// Cost of the mixer per rendered buffer, by number of playing voices; the device callback has
// about 21 ms for a 1024-frame buffer at 48 kHz, and must leave most of it to the system.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/GainNode.h"
#include "engine/audio/MixAudio.h"

namespace {

void MixVoices(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kFrames = 1024;
    const engine::AudioFormat format{48000, 2};
    auto clip = std::make_shared<const engine::PcmData>(engine::PcmData::Generate(
        1, 44100, 44100, [](int f, int) { return 0.001f * float(f % 100); }));
    auto group = std::make_shared<engine::GainNode>();
    std::vector<engine::AudioVoice> voices(static_cast<std::size_t>(count));
    std::vector<engine::AudioVoice*> live;
    for (int i = 0; i < count; ++i) {
        auto& v = voices[static_cast<std::size_t>(i)];
        v.clip = clip;
        v.group = group;
        v.pitch = 0.75f + 0.01f * float(i);
        v.loop = true;
        v.playing = true;
        live.push_back(&v);
    }
    std::vector<float> out(kFrames * format.channels);
    for (auto _ : state) {
        engine::MixAudio(live, format, out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds per voice and output frame.
    state.counters["per_voice_frame"] =
        benchmark::Counter(double(count) * kFrames, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(MixVoices)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
