/*
 * Draws the frames the schedule picks and saves some as pictures, comparing the last drawn and
 * last written frame numbers so that neither step is repeated for one frame.
 */
#include "app/tower/ScheduledDrawing.h"

#include <cstdio>

namespace tower {

// Frame 42 becomes frame_00042.png. A failure leaves the last written number alone, so Finish can
// try that frame again.
void ScreenshotRecorder::Write(std::int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05lld.png", static_cast<long long>(frame));
    if (_renderer.Screenshot((_folder / name).string()))
        _written = frame;
    else
        ++_failures;
}

void ScheduledDrawing::Render() {
    const std::int64_t frame = _runtime.Time().frameNumber;
    if (!_schedule.Draws(frame)) return;
    _renderer.Render();
    _drawn = frame;
    ++_count;
    if (_recorder && _schedule.Writes(frame)) _recorder->Write(frame);
}

void ScheduledDrawing::WriteCurrent() {
    if (!_recorder) return;
    const std::int64_t frame = _runtime.Time().frameNumber;
    // Zero means "none yet" in both frame numbers.
    if (frame <= 0) return;
    if (_drawn != frame) {
        _renderer.Render();
        _drawn = frame;
        ++_count;
    }
    if (_recorder->LastWritten() != frame) _recorder->Write(frame);
}

void ScheduledDrawing::Finish() {
    if (_recorder && _drawn > 0 && _drawn != _recorder->LastWritten()) _recorder->Write(_drawn);
}

}  // namespace tower
