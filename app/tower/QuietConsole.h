#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/services/Log.h"

namespace tower {

// For as long as it lives, the console shows only warnings and errors (on standard error), and
// the information lines that `showInfo` picks, so that standard output holds what the program
// itself prints.
class QuietConsole {
public:
    explicit QuietConsole(std::function<bool(std::string_view)> showInfo = {});
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

    // The lines the scene manager writes about loading and unloading scenes.
    static bool IsSceneManagerLine(std::string_view text);

private:
    class Sink;
    std::shared_ptr<engine::LogSink> _sink;
};

}  // namespace tower
