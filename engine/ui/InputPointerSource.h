#pragma once
#include "engine/ui/PointerSource.h"

namespace engine {

// The pointer of the engine's input system, as sampled at the start of the frame.
class InputPointerSource final : public PointerSource {
public:
    bool Read(PointerState& out) const override;
};

}  // namespace engine
