#pragma once
#include <memory>
#include <string>

#include "engine/services/AnalyticsBackend.h"
#include "engine/services/AnalyticsEvent.h"

namespace engine {

// The analytics service. Events sent before Initialize are dropped with a warning, as the
// service cannot know where they would go yet. With info logging on, every accepted event is
// also an information line.
class Analytics {
public:
    static void Initialize();
    static bool IsInitialized();
    static void SetInfoLogging(bool enabled);
    static bool InfoLogging();

    static void SendDesignEvent(const std::string& name);
    static void SendProgressionEvent(ProgressionStatus status, const std::string& firstName,
                                     const std::string& secondName);

    // Replaces the backend and forgets the initialization (tests install a recording one); null
    // goes back to the default, a JSON-lines file in the persistent data folder.
    static void SetBackend(std::shared_ptr<AnalyticsBackend> backend);

private:
    static void Send(const AnalyticsEvent& event);
};

}  // namespace engine
