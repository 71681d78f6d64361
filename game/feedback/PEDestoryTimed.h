#pragma once
#include "engine/core/Component.h"

namespace game {

// Placed on particle effects by content; it has no behaviour. It takes no frame step, so an
// effect that carries it costs the loop nothing.
class PEDestoryTimed final : public engine::Component {};

}  // namespace game
