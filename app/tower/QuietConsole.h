#pragma once
#include <memory>

#include "engine/services/Log.h"

namespace tower {

// For as long as it lives, the console shows only warnings and errors (on standard error), so
// that standard output holds what the program itself prints.
class QuietConsole {
public:
    QuietConsole();
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    class Sink;
    std::shared_ptr<engine::LogSink> _sink;
};

}  // namespace tower
