// Memory over many levels, judged by the slope of a line fitted through one reading a level
// after the warm-up: a leak of a kilobyte a level is a hundred kilobytes per hundred levels, far
// above the goal, while the end points alone (or a tolerance around the first reading) let such
// a line through for hundreds of levels. The reading is the heap in use, which moves by the byte,
// not the resident size, which moves by pages and by what the allocator keeps for later.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/tower/HostOptions.h"
#include "app/tower/HostProgram.h"
#include "tests/app/tower/ScratchFolder.h"
#include "tests/app/tower/reliability/SlowScale.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOWER_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOWER_HEAP_FROM_SANITIZER 1
#endif
#endif
#ifdef TOWER_HEAP_FROM_SANITIZER
// The sanitizer's runtime answers this; GCC installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program has allocated and not freed.
std::int64_t HeapInUse() {
#ifdef TOWER_HEAP_FROM_SANITIZER
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

// The heap swings by most of a megabyte from one level to the next with the kind of level (the
// list has five, and the seeds repeat their look every fifteen levels): a line through all the
// readings tilts with wherever the run happens to stop in that cycle. Readings are therefore
// compared only with readings of the same place in the cycle: the least-squares slope of y over
// x with an offset of its own for each place (x modulo the period).
constexpr int kPeriod = 15;

double SlopeWithinPeriod(const std::vector<double>& x, const std::vector<double>& y) {
    double meanX[kPeriod] = {}, meanY[kPeriod] = {};
    int count[kPeriod] = {};
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int phase = static_cast<int>(x[i]) % kPeriod;
        meanX[phase] += x[i], meanY[phase] += y[i], ++count[phase];
    }
    for (int p = 0; p < kPeriod; ++p)
        if (count[p] > 0) meanX[p] /= count[p], meanY[p] /= count[p];
    double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int phase = static_cast<int>(x[i]) % kPeriod;
        sxy += (x[i] - meanX[phase]) * (y[i] - meanY[phase]);
        sxx += (x[i] - meanX[phase]) * (x[i] - meanX[phase]);
    }
    return sxx > 0 ? sxy / sxx : 0.0;
}

TEST(LevelMemorySlope, TheHeapGrowsByNoMoreThan50KilobytesPer100Levels) {
    // Caches fill and pools reach their size over the first levels of each kind: the heap grows
    // by about 180 kB per 100 levels over levels 11 to 60, 50 kB over 61 to 120, and settles at
    // about 30 kB once levels of every kind and seed have been played a few times.
    constexpr int kWarmUp = 60;
    constexpr double kGoalBytesPer100Levels = 50.0 * 1024.0;
    const int levels = tower::testing::SlowCount(200, 1000);
    tower::testing::ScratchFolder data("memory-slope");
    tower::HostOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 42;
    options.levels = levels;
    options.dataDir = data.Path().string();
    tower::HostProgram program(options);

    std::vector<double> level, bytes;
    std::size_t ended = 0;
    const std::int64_t mostFrames = static_cast<std::int64_t>(levels) * 180 * 60;
    while (!program.AutoplayDone() && program.FrameCount() < mostFrames) {
        program.StepHeadless();
        const std::size_t now = program.Monitor()->Records().size();
        if (now == ended) continue;
        ended = now;
        if (static_cast<int>(ended) <= kWarmUp) continue;
        level.push_back(static_cast<double>(ended));
        bytes.push_back(static_cast<double>(HeapInUse()));
    }
    ASSERT_EQ(static_cast<int>(ended), levels) << "the bot did not play every level";
    const double per100 = SlopeWithinPeriod(level, bytes) * 100.0;
    std::printf(
        "memory slope: %.1f kB per 100 levels over levels %d to %d (heap %.0f kB at the "
        "end)\n",
        per100 / 1024.0, kWarmUp + 1, levels, bytes.back() / 1024.0);
    EXPECT_LE(per100, kGoalBytesPer100Levels)
        << "the heap grows by " << per100 / 1024.0 << " kB per 100 levels";
}

}  // namespace
