#pragma once
#include <exception>
#include <string>

#include "engine/services/Log.h"

namespace engine {

// Runs a callback of game code; an exception from it becomes an error line and the caller goes on,
// so one faulty component cannot stop the loop.
template <class F>
void Guard(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + ": unknown exception");
    }
}

}  // namespace engine
