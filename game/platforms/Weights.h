#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

namespace game {

// The gauge at the finish: a moving part that eases toward the weight it is given, from its
// position at weight 0 to its position at weight 1.
class Weights final : public engine::Component {
public:
    // Authored.
    // Held through its scene object.
    engine::Ref<engine::SceneObject> _movingPart;
    // Local positions at weight 0 and at weight 1.
    engine::Vector3 _maxPos{0.0f};
    engine::Vector3 _minPos{0.0f};
    float _lerpSpeed = 5.0f;
    // Only for an author's preview.
    float _debugWeight = 0.0f;

    float TargetedWeight() const { return _targetedWeight; }
    float CurrentWeight() const { return _currentWeight; }

    void SetLerpedWeight(float t) { _targetedWeight = t; }
    // Places the part at once; the eased weight itself stays and heads for `t` from there.
    void SetWeight(float t);

    void OnFrame(float stepSeconds) override;

private:
    void Place(float weight);

    float _targetedWeight = 0.0f;
    float _currentWeight = 0.0f;
};

}  // namespace game
