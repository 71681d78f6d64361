#pragma once
#include <cstdint>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/physics/PropertyBlockSetter.h"
#include "framework/pooling/PoolItem.h"
#include "game/player/SegmentLerpSettings.h"

namespace game {

// One pooled figure of the crowd. Its visual child floats up and down; the segment itself glides
// to the place the crowd gives it, grows to full size, and pulses between its resting colour and
// a pulse colour for a number of round trips.
class PlayerSegment final : public tarnwick::Runtime::ObjectPooling::PoolItem<PlayerSegment> {
public:
    // Authored.
    engine::Ref<engine::Animator> _animator;
    // The visual child that floats.
    engine::Ref<engine::SceneObject> _model;
    engine::Ref<tarnwick::Runtime::Other::PropertyBlockSetter> _colorSetter;
    // The segment's contact collider.
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::ParticleSystem> _onDeadParticles;

    // Once, when the pool makes the segment: the crowd's shared settings, a random start in the
    // float cycle (from one shared generator seeded with the tick count), the material's colour
    // as the resting colour, and no pulse running.
    void Init(std::shared_ptr<const SegmentLerpSettings> settings);
    // The same with the start in the float cycle given, for a crowd that draws it from a
    // generator of its own.
    void Init(std::shared_ptr<const SegmentLerpSettings> settings, float floatingProgress);

    // One step of floating, pose, gliding, growing and pulsing. `yVelocity` goes to the
    // animator's "jump" value as it is.
    void UpdateSegment(float timeDelta, float yVelocity);

    // The place to glide to, in the crowd's space; `immediate` puts the segment there at once.
    void SetPosition(const engine::Vector3& pos, bool immediate);
    // On a circle of radius `offsetFromCenter`: 0 degrees is +x, 90 degrees is −z (clockwise
    // seen from above).
    void SetPosition(float angle, float offsetFromCenter, bool immediate);
    void ColliderSetActive(bool state);
    // Hides the figure and plays the death burst.
    void Die();
    // Starts a pulse run toward `colour` from the resting colour.
    void Pulse(const engine::Color& colour);
    // A new resting colour, shown at once.
    void SetColor(const engine::Color& colour);

    const engine::Vector3& TargetedPosition() const { return _targetedPosition; }
    const engine::Color& TargetedColor() const { return _targetedColor; }
    const engine::Color& DefaultColor() const { return _defaultColor; }
    float FloatingProgress() const { return _floatingProgress; }
    std::int32_t FloatingDirection() const { return _floatingDirection; }
    float ColorLerpProgress() const { return _colorLerpProgress; }
    std::int32_t ColorLerpDirection() const { return _colorLerpDirection; }
    // Direction changes done in the current pulse run.
    std::int32_t ColorPulseCount() const { return _colorPulseCount; }
    bool Pulsing() const { return _colorPulseCount < PulseEnd(); }
    const SegmentLerpSettings* Settings() const { return _settings.get(); }

    // The animator's identifier of "jump".
    static int JumpParameter();

private:
    // Two direction changes per round trip. Saturated, so that a huge authored count can neither
    // overflow the doubling nor the counter that runs up to it.
    std::int32_t PulseEnd() const;
    void Float(float timeDelta);
    void Glide(float timeDelta);
    void Grow(float timeDelta);
    void StepPulse(float timeDelta);

    std::shared_ptr<const SegmentLerpSettings> _settings;
    std::int32_t _floatingDirection = 1;
    float _floatingProgress = 0.0f;
    std::int32_t _colorLerpDirection = 1;
    float _colorLerpProgress = 0.0f;
    std::int32_t _colorPulseCount = 0;
    engine::Color _defaultColor;
    engine::Vector3 _targetedPosition{0.0f};
    engine::Color _targetedColor = engine::Color::Clear();
};

}  // namespace game
