#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/tower/DrawSchedule.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace tower {

// Writes drawn frames into a folder as PNG files named after their frame.
class ScreenshotRecorder {
public:
    ScreenshotRecorder(engine::RenderSystem& renderer, std::filesystem::path folder)
        : _renderer(renderer), _folder(std::move(folder)) {}

    void Write(std::int64_t frame);
    // 0 before the first picture was written.
    std::int64_t LastWritten() const { return _written; }
    // Pictures that could not be written (each one told by the renderer's error line).
    std::int64_t Failures() const { return _failures; }

private:
    engine::RenderSystem& _renderer;
    std::filesystem::path _folder;
    std::int64_t _written = 0;
    std::int64_t _failures = 0;
};

// Stands in the runtime for the renderer and draws only the frames the schedule picks, so the
// game never knows which frames were drawn. A screenshot is taken right after its frame is drawn.
class ScheduledDrawing final : public engine::FrameSystem {
public:
    ScheduledDrawing(engine::Runtime& runtime, engine::RenderSystem& renderer,
                     DrawSchedule schedule)
        : _runtime(runtime), _renderer(renderer), _schedule(schedule) {}

    void Record(std::unique_ptr<ScreenshotRecorder> recorder) { _recorder = std::move(recorder); }
    void Render() override;
    // Writes the frame the run ended on when it was drawn but not written (a window closed
    // mid-way).
    void Finish();
    // Draws the current frame unless it was drawn, and writes it unless it was written: the end
    // of a run whose last frame nobody knew in advance.
    void WriteCurrent();

    std::int64_t FramesDrawn() const { return _count; }
    std::int64_t ScreenshotFailures() const { return _recorder ? _recorder->Failures() : 0; }

private:
    engine::Runtime& _runtime;
    engine::RenderSystem& _renderer;
    DrawSchedule _schedule;
    std::unique_ptr<ScreenshotRecorder> _recorder;
    std::int64_t _drawn = 0;
    std::int64_t _count = 0;
};

}  // namespace tower
