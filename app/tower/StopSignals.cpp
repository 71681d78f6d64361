#include "app/tower/StopSignals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace tower {

namespace {

volatile std::sig_atomic_t received = 0;

void OnStop(int signal) {
    if (received != 0) {
        // Asked twice: whatever the first stop is waiting for, this one does not wait.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    received = signal;
}

}  // namespace

void StopSignals::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call the signal interrupts returns, rather than waiting on.
    action.sa_flags = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignals::Requested() {
    return received != 0;
}

int StopSignals::Received() {
    return received;
}

}  // namespace tower
