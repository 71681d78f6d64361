#include "app/tower/QuietConsole.h"

namespace tower {

class QuietConsole::Sink final : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view text) override {
        if (level != engine::LogLevel::Info) _console.Write(level, text);
    }

private:
    engine::ConsoleSink _console;
};

QuietConsole::QuietConsole() : _sink(std::make_shared<Sink>()) {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink(_sink);
}

QuietConsole::~QuietConsole() {
    engine::Log::RemoveSink(_sink);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace tower
