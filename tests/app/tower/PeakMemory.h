#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "app/tower/HostProgram.h"
#include "app/tower/RenderHost.h"
#include "tests/app/tower/ScratchFolder.h"

namespace tower::testing {

// The peak resident size of this process so far, in KiB: VmHWM from /proc/self/status, else
// getrusage's maximum (KiB on Linux too). 0 when neither answers.
inline std::int64_t PeakResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        std::int64_t kib = 0;
        std::string unit;
        if (fields >> kib >> unit && unit == "kB" && kib > 0) return kib;
    }
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > 0) return usage.ru_maxrss;
    return 0;
}

// Draws every frame of a headless level run and checks that the peak resident size after
// `totalFrames` stays within 20 % of the peak after `baselineFrames`: a driver that queued the
// frames would add about half a megabyte each.
inline void ExpectFlatPeakWhileDrawing(int baselineFrames, int totalFrames) {
    ScratchFolder data("memory-" + std::to_string(totalFrames));
    HostOptions options;
    options.headless = true;
    options.seed = 42;
    options.frames = totalFrames;
    options.renderEvery = 1;
    options.dataDir = data.Path().string();
    HostProgram program(options);
    for (int i = 0; i < baselineFrames; ++i) program.StepHeadless();
    const std::int64_t baseline = PeakResidentKib();
    ASSERT_GT(baseline, 0) << "this system reports no peak resident size";
    for (int i = baselineFrames; i < totalFrames; ++i) program.StepHeadless();
    const std::int64_t peak = PeakResidentKib();
    // The frames were really drawn: the no-drawing path cannot grow in the driver.
    EXPECT_EQ(program.Render().FramesDrawn(), totalFrames);
    EXPECT_LE(peak, baseline + baseline / 5)
        << "peak " << peak / 1024 << " MiB after " << totalFrames << " frames, " << baseline / 1024
        << " MiB after " << baselineFrames;
}

}  // namespace tower::testing
