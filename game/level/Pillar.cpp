/*
 * Sets the column's height scale and its physics layer.
 */
#include "game/level/Pillar.h"

#include "game/platforms/Layers.h"

namespace game {

void Pillar::SetLength(float length) {
    engine::Vector3 scale = GetTransform().LocalScale();
    // Assigned, not multiplied into the old y, so repeated calls do not compound.
    scale.y = _yLengthMult * length;
    GetTransform().SetLocalScale(scale);
}

void Pillar::OnCreate() {
    Owner().SetLayer(Layers::kTower);
    Layers::Apply();
}

}  // namespace game
