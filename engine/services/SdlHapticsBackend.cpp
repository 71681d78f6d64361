/*
 * Finds the first SDL haptic device that can rumble and plays one fixed pulse per request on it. A
 * live object owns the open device and one reference to SDL's haptic subsystem. Open acquires
 * both, and the destructor gives them back, the device first.
 */
#include "engine/services/SdlHapticsBackend.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlHapticsBackend> SdlHapticsBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device == nullptr) continue;
        // Rumble has to be initialized on a device before SDL can play it, so a device that fails
        // this step is passed over too.
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            const char* name = SDL_HapticName(i);
            // The constructor is private, so make_unique could not call it.
            return std::unique_ptr<SdlHapticsBackend>(
                new SdlHapticsBackend(device, name != nullptr ? name : "haptic device"));
        }
        SDL_HapticClose(device);
    }
    // No object takes over the subsystem reference here, so it is returned at once.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHapticsBackend::SdlHapticsBackend(_SDL_Haptic* device, std::string name)
    : _device(device), _name(std::move(name)) {}

SdlHapticsBackend::~SdlHapticsBackend() {
    SDL_HapticClose(_device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

// Strength and length together tell the kinds apart: a heavy impact and a failure both run at full
// strength, but for 40 and 120 ms.
SdlHapticsBackend::Pulse SdlHapticsBackend::PulseFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightImpact:
            return {0.3f, 20};
        case HapticKind::MediumImpact:
            return {0.6f, 30};
        case HapticKind::HeavyImpact:
            return {1.0f, 40};
        case HapticKind::Selection:
            return {0.2f, 10};
        case HapticKind::Success:
            return {0.5f, 60};
        case HapticKind::Warning:
            return {0.7f, 80};
        case HapticKind::Failure:
            return {1.0f, 120};
        case HapticKind::Soft:
            return {0.4f, 40};
        case HapticKind::Rigid:
            return {0.9f, 15};
    }
    return {0.5f, 30};
}

void SdlHapticsBackend::Play(HapticKind kind) {
    const Pulse pulse = PulseFor(kind);
    SDL_HapticRumblePlay(_device, pulse.strength, pulse.milliseconds);
}

}  // namespace engine
