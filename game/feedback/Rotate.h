#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// Spins its scene object about its own axes: `eulerAngles` degrees per second at speed 1.
class Rotate final : public engine::Component {
public:
    float speed = 0.0f;
    engine::Vector3 eulerAngles{0.0f};

    void OnFrame(float stepSeconds) override;
};

}  // namespace game
