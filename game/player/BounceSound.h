#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "framework/audio/AudioEvent.h"

namespace game {

// Raises a sound whenever its body bounces: a bounce is the one thing that turns a body's
// vertical speed from falling or resting into a brisk climb within one physics step, which
// gravity alone never does.
class BounceSound final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> sound;
    // A climb faster than this, reached from a vertical speed below it, counts as a bounce.
    float minimumClimb = 3.0f;

    int Bounces() const { return _bounces; }

    void OnPhysicsStep(float physicsStepSeconds) override;

private:
    float _lastVertical = 0.0f;
    int _bounces = 0;
};

}  // namespace game
