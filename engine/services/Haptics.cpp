/*
 * Forwards haptic requests to one backend, which is chosen when first needed and kept in
 * process-wide state without a lock.
 */
#include "engine/services/Haptics.h"

#include "engine/services/RecordingHapticsBackend.h"
#include "engine/services/SdlHapticsBackend.h"

namespace engine {

namespace {
struct HapticsState {
    bool enabled = true;
    std::shared_ptr<HapticsBackend> backend;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

std::shared_ptr<HapticsBackend> DefaultBackend() {
    if (auto device = SdlHapticsBackend::Open()) return device;
    return std::make_shared<RecordingHapticsBackend>();
}
}  // namespace

void Haptics::Play(HapticKind kind) {
    // Tested before Backend() is called, so a request made while haptics are off does not open a
    // device.
    if (!State().enabled) return;
    Backend().Play(kind);
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Haptics::Enabled() {
    return State().enabled;
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    State().backend = std::move(backend);
}

HapticsBackend& Haptics::Backend() {
    auto& state = State();
    // The choice stays until SetBackend replaces it, so a device connected later is not picked up
    // by itself.
    if (!state.backend) state.backend = DefaultBackend();
    return *state.backend;
}

}  // namespace engine
