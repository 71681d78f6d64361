/*
 * Checks that a scoped log capture records levels and texts in order, and that path overrides come
 * back with exactly one closing slash. Sinks and overrides are process-wide, so each test undoes
 * its own.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace {

TEST(Log, CapturingSinkSeesLevelsAndTextsUntilRemoved) {
    std::vector<engine::LogLine> lines;
    {
        engine::ScopedLogCapture capture;
        engine::Log::Info("one");
        engine::Log::Warning("two");
        engine::Log::Error("three");
        // Copied out because the capture, and the access to its lines, ends with this block.
        lines = capture->Lines();
    }
    engine::Log::Info("after");  // the capture is gone
    EXPECT_EQ(lines, (std::vector<engine::LogLine>{{engine::LogLevel::Info, "one"},
                                                   {engine::LogLevel::Warning, "two"},
                                                   {engine::LogLevel::Error, "three"}}));
}

TEST(Paths, OverridesEndWithASlash) {
    engine::Paths::SetPersistentDataPath("/tmp/tower-test");
    engine::Paths::SetDataPath("/tmp/tower-data/");
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/tmp/tower-test/");
    EXPECT_EQ(engine::Paths::DataPath(), "/tmp/tower-data/");
    engine::Paths::ResetOverrides();
    // Without an override the default path must also be usable: not empty, and closed by a slash.
    EXPECT_FALSE(engine::Paths::PersistentDataPath().empty());
    EXPECT_EQ(engine::Paths::PersistentDataPath().back(), '/');
    engine::Paths::ResetOverrides();
}

}  // namespace
