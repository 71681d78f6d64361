#include "game/level/Pillar.h"

namespace game {

void Pillar::SetLength(float length) {
    engine::Vector3 scale = GetTransform().LocalScale();
    scale.y = _yLengthMult * length;
    GetTransform().SetLocalScale(scale);
}

}  // namespace game
