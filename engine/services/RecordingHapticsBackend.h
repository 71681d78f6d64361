#pragma once
#include <cstddef>
#include <vector>

#include "engine/services/HapticsBackend.h"

namespace engine {

// Keeps the haptics that reached it, the latest kKept of them: the backend of devices without a
// motor, and of tests. A run that plays for hours keeps a bounded list, oldest dropped first.
class RecordingHapticsBackend final : public HapticsBackend {
public:
    static constexpr std::size_t kKept = 256;

    void Play(HapticKind kind) override {
        if (_played.size() == kKept) _played.erase(_played.begin());
        _played.push_back(kind);
    }
    const std::vector<HapticKind>& Played() const { return _played; }
    void Clear() { _played.clear(); }

private:
    std::vector<HapticKind> _played;
};

}  // namespace engine
