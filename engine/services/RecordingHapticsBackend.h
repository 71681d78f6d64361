#pragma once
#include <vector>

#include "engine/services/HapticsBackend.h"

namespace engine {

// Keeps every haptic that reached it: the backend of devices without a motor, and of tests.
class RecordingHapticsBackend final : public HapticsBackend {
public:
    void Play(HapticKind kind) override { _played.push_back(kind); }
    const std::vector<HapticKind>& Played() const { return _played; }
    void Clear() { _played.clear(); }

private:
    std::vector<HapticKind> _played;
};

}  // namespace engine
