#pragma once
#include <memory>
#include <string>

#include "engine/services/HapticsBackend.h"

struct _SDL_Haptic;

namespace engine {

// Rumble through SDL's haptic devices (a phone's vibrator, a controller's motors). Each kind is a
// short pulse of its own strength and length, since SDL offers no richer patterns.
class SdlHapticsBackend final : public HapticsBackend {
public:
    // Null when no device with rumble exists.
    static std::unique_ptr<SdlHapticsBackend> Open();
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    void Play(HapticKind kind) override;
    const std::string& DeviceName() const { return _name; }

    struct Pulse {
        float strength;  // 0..1
        unsigned milliseconds;
    };
    static Pulse PulseFor(HapticKind kind);

private:
    SdlHapticsBackend(_SDL_Haptic* device, std::string name);

    _SDL_Haptic* _device;
    std::string _name;
};

}  // namespace engine
