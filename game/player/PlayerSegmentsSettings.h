#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

namespace game {

// The crowd's visual cap and the shape of its arcs.
class PlayerSegmentsSettings final : public engine::Asset {
public:
    // Most segments shown; larger counts only change the stored number.
    std::int32_t maxSegmentsVisualCount = 150;
    // Radius of a lone segment; arc p sits `step` × p further out.
    float initOffset = 1.0f;
    // Size of the innermost arc; each arc holds one segment more than its size.
    std::int32_t initSize = 12;
    // Arc p + 1 has size initSize × growRate^p.
    float growRate = 1.1f;
    float step = 0.1f;
    // Degrees that an arc spans, centred near 90.
    float angle = 90.0f;
};

}  // namespace game
