/*
 * Passes each log line to a list of shared sinks while holding one mutex. Since that mutex is not
 * recursive, a sink must not log, add or remove sinks from its own Write. The list, the mutex and
 * the console sink are function-local statics, created at first use, so logging also works during
 * static initialization.
 */
#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// A single shared instance, so SetConsoleEnabled can find the console in the list by comparing
// pointers.
std::shared_ptr<LogSink>& Console() {
    static std::shared_ptr<LogSink> console = std::make_shared<ConsoleSink>();
    return console;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::mutex& Log::Mutex() {
    static std::mutex mutex;
    return mutex;
}

// The caller must hold Mutex() for as long as it uses the returned reference.
std::vector<std::shared_ptr<LogSink>>& Log::Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks{Console()};
    return sinks;
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(Mutex());
    for (auto& sink : Sinks()) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Mutex());
    Sinks().push_back(std::move(sink));
}

// Takes out every occurrence, so a sink added twice is gone after one call. A sink that is not in
// the list changes nothing.
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(Mutex());
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(Mutex());
    auto& sinks = Sinks();
    // Looking first makes repeated calls harmless: enabling twice does not print lines twice.
    auto it = std::find(sinks.begin(), sinks.end(), Console());
    if (enabled && it == sinks.end()) sinks.insert(sinks.begin(), Console());
    if (!enabled && it != sinks.end()) sinks.erase(it);
}

void ConsoleSink::Write(LogLevel level, std::string_view text) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    std::fprintf(out, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
    std::fflush(out);
}

void CapturingSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk through it while other threads go on logging.
std::vector<LogLine> CapturingSink::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> CapturingSink::Texts(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    for (auto& line : _lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

// The whole text must match: looking for "open" does not find "cannot open".
bool CapturingSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    });
}

void CapturingSink::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CapturingSink>()) {
    Log::AddSink(_sink);
}

// Removes just its own sink, so nested captures do not disturb each other.
ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(_sink);
}

}  // namespace engine
