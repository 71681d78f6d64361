#pragma once
#include "engine/services/HapticKind.h"

namespace engine {

// What actually makes a device buzz (or, in tests, writes down that it would have).
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticKind kind) = 0;
};

}  // namespace engine
