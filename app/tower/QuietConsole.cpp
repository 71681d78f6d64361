/*
 * Swaps the log's own console output for a sink that passes on every level but information
 * unchanged and asks a caller's filter about the information lines.
 */
#include "app/tower/QuietConsole.h"

#include <array>
#include <utility>

namespace tower {

class QuietConsole::Sink final : public engine::LogSink {
public:
    explicit Sink(std::function<bool(std::string_view)> showInfo)
        : _showInfo(std::move(showInfo)) {}

    void Write(engine::LogLevel level, std::string_view text) override {
        // An empty filter hides all information lines, and the check for it must come first, since
        // calling an empty std::function throws.
        if (level != engine::LogLevel::Info || (_showInfo && _showInfo(text)))
            _console.Write(level, text);
    }

private:
    std::function<bool(std::string_view)> _showInfo;
    engine::ConsoleSink _console;
};

QuietConsole::QuietConsole(std::function<bool(std::string_view)> showInfo)
    : _sink(std::make_shared<Sink>(std::move(showInfo))) {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink(_sink);
}

QuietConsole::~QuietConsole() {
    // The reverse of the constructor's order: at no point are both outputs on, which would print a
    // line twice.
    engine::Log::RemoveSink(_sink);
    engine::Log::SetConsoleEnabled(true);
}

bool QuietConsole::IsSceneManagerLine(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kEndings{
        " scene loaded", " is unloading...", " is unloaded",
        " will load once the level switch in progress ends"};
    for (std::string_view ending : kEndings)
        if (text.ends_with(ending)) return true;
    return text.starts_with("Level with id ") || text.starts_with("Stored level id ") ||
           text.ends_with(" is no longer loaded");
}

}  // namespace tower
