/*
 * Counts initializations and stores copies of events in order of arrival, so a test can compare
 * them with what it expects. There is no lock: sending and reading must not overlap.
 */
#pragma once
#include <vector>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

// Keeps every event it receives, for tests.
class RecordingAnalyticsBackend final : public AnalyticsBackend {
public:
    void Initialize() override { ++_initializations; }
    void Send(const AnalyticsEvent& event) override { _events.push_back(event); }
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    int Initializations() const { return _initializations; }

private:
    std::vector<AnalyticsEvent> _events;
    int _initializations = 0;
};

}  // namespace engine
