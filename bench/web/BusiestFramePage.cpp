// The busiest frame of a level (bench/level/BusiestMoment: scripts and physics, nothing drawn) in
// the browser, for bench/web/web-bench.js to set against the native bench_level. Runs the same
// frames as the native benchmark (two cycles to warm up, then twenty measured) and prints the
// mean time a frame to the console.
#include <emscripten.h>

#include <cstdio>

#include "bench/level/BusiestMoment.h"
#include "engine/services/Log.h"

int main() {
    constexpr int kWarmCycles = 2;
    constexpr int kMeasuredCycles = 20;
    engine::Log::SetConsoleEnabled(false);
    bench::BusiestMoment scene(bench::BusiestMoment::Ground::None);
    for (int i = 0; i < kWarmCycles * bench::BusiestMoment::kCycleFrames; ++i) scene.Frame();
    const int frames = kMeasuredCycles * bench::BusiestMoment::kCycleFrames;
    double slowest = 0.0;
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        const double before = emscripten_get_now();
        scene.Frame();
        const double spent = emscripten_get_now() - before;
        if (spent > slowest) slowest = spent;
    }
    const double total = emscripten_get_now() - start;
    engine::Log::SetConsoleEnabled(true);
    std::printf("busiest frame: %.1f us a frame over %d frames (slowest %.1f us)\n",
                total * 1000.0 / frames, frames, slowest * 1000.0);
    return 0;
}
