#pragma once
#include <cstdint>

#include "engine/input/InputState.h"

namespace engine {

// Where pointer and key input comes from: the platform's events, or a script. The input system
// calls Sample once per frame, after it cleared last frame's edges from `state`; the source writes
// what changed since its previous sample.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Sample(std::int64_t frame, InputState& state) = 0;
};

}  // namespace engine
