/*
 * Fixes the drawing rules once from the options, then answers for each frame by number alone.
 */
#include "app/tower/DrawSchedule.h"

namespace tower {

DrawSchedule::DrawSchedule(const HostOptions& options, bool headless)
    : _everyFrame(!headless),
      _screenshots(!options.screenshotDir.empty()),
      _every(options.renderEvery),
      _last(headless && !(options.autoplay && !options.frames) ? HeadlessFrameCount(options)
                                                               : options.frames.value_or(-1)) {}

bool DrawSchedule::Writes(std::int64_t frame) const {
    // Zero divides evenly by ten, so frame 0 is ruled out explicitly.
    return _screenshots && frame > 0 && (frame % kScreenshotEvery == 0 || frame == _last);
}

bool DrawSchedule::Draws(std::int64_t frame) const {
    if (_everyFrame || Writes(frame)) return true;
    return _every > 0 && frame > 0 && frame % _every == 0;
}

}  // namespace tower
