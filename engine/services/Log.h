#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The engine's log. Sinks are shared so that a test can keep the one it added and read it back.
// Writing takes a lock: audio or loader threads may log too, and lines must not interleave.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // The console sink is installed at start; headless benchmarks switch it off.
    static void SetConsoleEnabled(bool enabled);

private:
    static std::mutex& Mutex();
    static std::vector<std::shared_ptr<LogSink>>& Sinks();
};

// Prints "[level] text" to standard error (warnings and errors) or standard output (information).
class ConsoleSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

struct LogLine {
    LogLevel level;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// Keeps every line it receives; tests read them back.
class CapturingSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

// Adds a capturing sink for the lifetime of the scope.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingSink& Sink() { return *_sink; }
    const CapturingSink* operator->() const { return _sink.get(); }
    CapturingSink* operator->() { return _sink.get(); }

private:
    std::shared_ptr<CapturingSink> _sink;
};

}  // namespace engine
