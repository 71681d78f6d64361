/*
 * Checks how log lines reach capturing sinks, added by hand or through a scope. Each line goes to
 * every sink registered at that moment, in the order logged, so a sink left registered would go on
 * collecting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/services/Log.h"

namespace {

using Lines = std::vector<engine::LogLine>;

TEST(Log, ACapturingSinkSeesLevelsAndTextsUntilItIsRemoved) {
    auto sink = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(sink);
    engine::Log::Info("one");
    engine::Log::Warning("two");
    engine::Log::Error("three");
    // Removal only stops the delivery; the test still owns the sink and can read its lines.
    engine::Log::RemoveSink(sink);
    engine::Log::Info("after");
    EXPECT_EQ(sink->Lines(), (Lines{{engine::LogLevel::Info, "one"},
                                    {engine::LogLevel::Warning, "two"},
                                    {engine::LogLevel::Error, "three"}}));
}

TEST(Log, AScopedCaptureSeesOnlyTheLinesOfItsScope) {
    engine::ScopedLogCapture outer;
    engine::Log::Info("before");
    {
        // The inner capture does not take lines away from the outer one: "inside" appears in both.
        engine::ScopedLogCapture inner;
        engine::Log::Error("inside");
        EXPECT_EQ(inner->Lines(), (Lines{{engine::LogLevel::Error, "inside"}}));
    }
    engine::Log::Info("after");
    EXPECT_EQ(outer->Lines(), (Lines{{engine::LogLevel::Info, "before"},
                                     {engine::LogLevel::Error, "inside"},
                                     {engine::LogLevel::Info, "after"}}));
}

}  // namespace
