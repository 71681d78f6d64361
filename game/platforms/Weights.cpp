/*
 * Eases a stored weight toward its target each frame and turns it into a position between two end
 * points.
 */
#include "game/platforms/Weights.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace game {

void Weights::SetWeight(float t) {
    _targetedWeight = t;
    Place(t);
}

void Weights::OnFrame(float stepSeconds) {
    // At speed 5 a 0.02 s frame closes a tenth of the gap; from 0.2 s on the clamp closes it
    // exactly, without overshooting.
    const float f = std::clamp(stepSeconds * _lerpSpeed, 0.0f, 1.0f);
    _currentWeight += (_targetedWeight - _currentWeight) * f;
    Place(std::clamp(_currentWeight, 0.0f, 1.0f));
}

void Weights::Place(float weight) {
    if (!_movingPart) return;
    _movingPart->GetTransform().SetLocalPosition(_maxPos + (_minPos - _maxPos) * weight);
}

}  // namespace game
