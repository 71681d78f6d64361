#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/AudioCanceller.h"
#include "framework/audio/AudioEvent.h"
#include "framework/utilities/TimedEvent.h"

namespace game {

// The truck at the finish: it takes the landed crowd on board and, once started, shows its wheel
// trails, plays its start sound and drives off after a delay.
class Truck final : public engine::Component {
public:
    // Authored. Units per second.
    float _speed = 0.0f;
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> _startAudio;
    // Seconds between the start and driving off.
    float _startDelay = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> _wheelTrails;

    // Zero until the truck drives off.
    const engine::Vector3& Direction() const { return _direction; }
    // Cancelled when the truck is destroyed, which stops the start sound.
    tarnwick::Runtime::Audio::AudioCanceller& AudioCanceller() { return _audioCanceller; }

    // The cargo keeps its world placement and rides along from now on.
    void AddCargo(engine::Transform& cargo);
    // Trails and sound at once; driving, along the forward direction the truck has then, after
    // `_startDelay` seconds.
    void MoveForward();

    void OnStart() override;
    void OnFrame(float stepSeconds) override;
    void OnDestruction() override;

private:
    void DriveOff();

    engine::Vector3 _direction{0.0f};
    tarnwick::Runtime::Audio::AudioCanceller _audioCanceller;
};

}  // namespace game
