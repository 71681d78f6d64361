#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/files/SafeFile.h"
#include "engine/services/AnalyticsBackend.h"

namespace engine {

// Appends one JSON object per event to a file, written at once, so a crash loses nothing that
// was sent. Each run has its own session id, so the runs in one file can be told apart. The file
// is opened as every file of the game is (engine::SafeFile): a pipe, a link or a folder at its
// path is refused with one error line, and the game goes on without storing events.
class JsonLinesAnalyticsBackend final : public AnalyticsBackend {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // An empty path means kFileName in the persistent data folder, looked up at Initialize.
    explicit JsonLinesAnalyticsBackend(std::string path = {});
    ~JsonLinesAnalyticsBackend() override;
    JsonLinesAnalyticsBackend(const JsonLinesAnalyticsBackend&) = delete;
    JsonLinesAnalyticsBackend& operator=(const JsonLinesAnalyticsBackend&) = delete;

    void Initialize() override;
    void Send(const AnalyticsEvent& event) override;

    const std::string& Path() const { return _path; }
    const std::string& Session() const { return _session; }

private:
    bool EnsureOpen();

    std::mutex _mutex;
    std::string _path;
    std::string _session;
    std::unique_ptr<SafeFile> _file;
    // The failure to open is reported once, not once per event.
    bool _reportedFailure = false;
};

}  // namespace engine
