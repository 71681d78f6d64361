#pragma once
#include <cstdint>

#include "app/tower/HostOptions.h"

namespace tower {

// Which frames a run draws, and which of the drawn ones it writes as screenshots. A window shows
// every frame. A headless run draws only the frames somebody looks at: the screenshots (every
// 10th frame and the last one) and, when asked, every Nth frame. Frames count from 1.
class DrawSchedule {
public:
    static constexpr std::int64_t kScreenshotEvery = 10;

    // `headless` is how the run really goes: a window that failed to open runs headless too.
    DrawSchedule(const HostOptions& options, bool headless);

    bool Draws(std::int64_t frame) const;
    bool Writes(std::int64_t frame) const;
    // The frame the run is meant to end on; -1 when a window runs until it is closed, or a bot
    // until its level ends.
    std::int64_t LastFrame() const { return _last; }

private:
    bool _everyFrame;
    bool _screenshots;
    std::int64_t _every;
    std::int64_t _last;
};

}  // namespace tower
