/*
 * Accepts events and passes them to one process-wide backend. The shared state sits behind a
 * mutex, but the backend's own Initialize and Send run on a copied pointer after that lock is
 * released, so slow file work does not block the other callers. Initialize has to come before the
 * first send, and again after SetBackend, which clears the flag.
 */
#include "engine/services/Analytics.h"

#include <mutex>

#include "engine/services/JsonLinesAnalyticsBackend.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
struct AnalyticsState {
    std::mutex mutex;
    std::shared_ptr<AnalyticsBackend> backend;
    bool initialized = false;
    bool infoLog = false;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// The caller must hold state.mutex. A null backend becomes the JSON-lines default here, so
// SetBackend can store null as it is.
std::shared_ptr<AnalyticsBackend> BackendLocked(AnalyticsState& state) {
    if (!state.backend) state.backend = std::make_shared<JsonLinesAnalyticsBackend>();
    return state.backend;
}
}  // namespace

void Analytics::Initialize() {
    auto& state = State();
    std::shared_ptr<AnalyticsBackend> backend;
    {
        std::lock_guard lock(state.mutex);
        if (state.initialized) return;
        // Set under the lock, so of two concurrent callers just one goes on to initialize the
        // backend.
        state.initialized = true;
        backend = BackendLocked(state);
    }
    backend->Initialize();
}

bool Analytics::IsInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

void Analytics::SetInfoLogging(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().infoLog = enabled;
}

bool Analytics::InfoLogging() {
    std::lock_guard lock(State().mutex);
    return State().infoLog;
}

void Analytics::SendDesignEvent(const std::string& name) {
    Send(AnalyticsEvent::Design(name));
}

void Analytics::SendProgressionEvent(ProgressionStatus status, const std::string& firstName,
                                     const std::string& secondName) {
    Send(AnalyticsEvent::Progression(status, firstName, secondName));
}

void Analytics::SetBackend(std::shared_ptr<AnalyticsBackend> backend) {
    std::lock_guard lock(State().mutex);
    State().backend = std::move(backend);
    State().initialized = false;
}

void Analytics::Send(const AnalyticsEvent& event) {
    auto& state = State();
    // The copy keeps the backend alive until the call returns, even if SetBackend replaces it on
    // another thread meanwhile.
    std::shared_ptr<AnalyticsBackend> backend;
    bool infoLog;
    {
        std::lock_guard lock(state.mutex);
        if (!state.initialized) {
            Log::Warning("analytics: " + event.Describe() + " sent before Initialize; dropped");
            return;
        }
        backend = BackendLocked(state);
        infoLog = state.infoLog;
    }
    if (infoLog) Log::Info("analytics: " + event.Describe());
    backend->Send(event);
}

}  // namespace engine
