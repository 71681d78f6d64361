#include "app/tower/ScheduledDrawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/tower/HostOptions.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/Log.h"

namespace {

// Every picture the schedule asks for and the renderer could not write is counted, so that the
// run can fail instead of ending as if the pictures were there.
TEST(ScheduledDrawing, CountsTheScreenshotsThatCouldNotBeWritten) {
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    engine::NullRenderer renderer;  // writes no pictures
    tower::HostOptions options;
    options.headless = true;
    options.frames = 30;
    options.screenshotDir = "/nowhere";
    tower::ScheduledDrawing drawing(runtime, renderer, tower::DrawSchedule(options, true));
    EXPECT_EQ(drawing.ScreenshotFailures(), 0);
    drawing.Record(std::make_unique<tower::ScreenshotRecorder>(renderer, "/nowhere"));
    runtime.AddSystem(drawing);
    runtime.RunFrames(30);
    EXPECT_EQ(drawing.ScreenshotFailures(), 3) << "frames 10, 20 and 30";
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 3u);
    runtime.RemoveSystem(drawing);
}

}  // namespace
