/*
 * Turns each event into one compact JSON object stamped with the UTC time and the session id, and
 * appends it to a file. Both Initialize and Send go through EnsureOpen, so the file opens on the
 * first call that succeeds, and Send works without Initialize. The mutex covers the path, the file
 * and the failure flag; the session id is fixed at construction and read without it.
 */
#include "engine/services/JsonLinesAnalyticsBackend.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/services/Guid.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace engine {

namespace {
// ISO 8601 in UTC with milliseconds: "2024-05-01T12:30:05.123Z".
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Zero-padded to three digits: 7 ms past the second gives ".007Z".
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

nlohmann::json ToJson(const AnalyticsEvent& event, const std::string& session) {
    nlohmann::json line = {{"time", UtcNow()}, {"session", session}};
    if (event.kind == AnalyticsEvent::Kind::Design) {
        line["event"] = "design";
        line["name"] = event.name;
    } else {
        line["event"] = "progression";
        line["status"] = ProgressionStatusName(event.status);
        // A two-item array, even when the second name is empty.
        line["progression"] = {event.firstName, event.secondName};
    }
    return line;
}
}  // namespace

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::string path)
    : _path(std::move(path)), _session(Guid::NewGuid().ToString()) {}

JsonLinesAnalyticsBackend::~JsonLinesAnalyticsBackend() = default;

void JsonLinesAnalyticsBackend::Initialize() {
    std::lock_guard lock(_mutex);
    EnsureOpen();
}

// The caller must hold _mutex. A failed open leaves _file null, so the next event tries again.
bool JsonLinesAnalyticsBackend::EnsureOpen() {
    if (_file) return true;
    if (_path.empty()) _path = Paths::PersistentDataPath() + kFileName;
    std::error_code ignored;
    // An error here is dropped because the open below then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ignored);
    try {
        _file = std::make_unique<SafeFile>(SafeFile::Open(_path, SafeFile::Access::Append));
        return true;
    } catch (const FileError& error) {
        if (!_reportedFailure)
            Log::Error(std::string("analytics: ") + error.what() + "; events are not stored");
        _reportedFailure = true;
        return false;
    }
}

void JsonLinesAnalyticsBackend::Send(const AnalyticsEvent& event) {
    // Names come from content and may hold anything; replacing broken UTF-8 keeps the line valid.
    const std::string text =
        ToJson(event, _session).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        "\n";
    std::lock_guard lock(_mutex);
    if (!EnsureOpen()) return;
    try {
        // The newline is already part of the text, so one write under the lock keeps lines from
        // different threads whole.
        _file->Write(text);
    } catch (const FileError& error) {
        Log::Error(std::string("analytics: ") + error.what());
    }
}

}  // namespace engine
