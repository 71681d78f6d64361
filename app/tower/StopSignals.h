#pragma once

namespace tower {

// The stops the program handles: SIGTERM, SIGINT and SIGHUP end the run through the quit path, so
// that the game saves, and the program then exits 0. Installed once, before SDL starts (told to
// leave signals alone, it does not replace them). A second one while the first is being handled
// ends the program at once, with that signal's own default action: a signal always ends the run.
class StopSignals {
public:
    static void Install();
    // Whether one of them arrived since Install.
    static bool Requested();
    // The signal that asked, or 0.
    static int Received();
};

}  // namespace tower
