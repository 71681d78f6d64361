#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// The central column of the tower; the generator stretches it to the tower's length.
class Pillar final : public engine::Component {
public:
    // Authored. `_target` and `_yDebugLength` only serve authoring previews.
    engine::Ref<engine::SceneObject> _target;
    float _yLengthMult = 1.0f;
    float _yDebugLength = 1.0f;

    // Stretches the pillar's own vertical scale; x and z stay.
    void SetLength(float length);

    // The pillar is the tower's solid part: debris lands on it, the player passes it by
    // (game::Layers).
    void OnCreate() override;
};

}  // namespace game
