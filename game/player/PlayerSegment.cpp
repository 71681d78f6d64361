/*
 * Animates one crowd figure by advancing its separate motions a little on each step. Position and
 * scale ease toward a target by a share of the remaining distance, while floating and pulsing run
 * a progress value back and forth between 0 and 1 and share one turning rule. Init has to run
 * before UpdateSegment, because the steps read the settings it stores.
 */
#include "game/player/PlayerSegment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "framework/utilities/RandomExt.h"

namespace game {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// A progress that has run past its end turns back; it is not clamped, so it may overshoot by one
// step. True when the direction changed.
bool TurnAtEnds(std::int32_t& direction, float progress) {
    // The direction is tested along with the progress so that an overshoot turns only once: after
    // a turn at 1.05 the next value may still be above 1, but the direction is already -1.
    if (direction > 0 && progress >= 1.0f) {
        direction = -1;
        return true;
    }
    if (direction < 0 && progress <= 0.0f) {
        direction = 1;
        return true;
    }
    return false;
}

engine::Random& SharedFloatingRandom() {
    // Created on first use and then kept, so that successive segments draw successive numbers
    // instead of restarting the sequence.
    static engine::Random random;
    return random;
}

}  // namespace

int PlayerSegment::JumpParameter() {
    static const int id = engine::Animator::NameId("jump");
    return id;
}

void PlayerSegment::Init(std::shared_ptr<const SegmentLerpSettings> settings) {
    Init(std::move(settings),
         tarnwick::Extensions::RandomExt::NextFloat(SharedFloatingRandom(), 0.0f, 1.0f));
}

void PlayerSegment::Init(std::shared_ptr<const SegmentLerpSettings> settings,
                         float floatingProgress) {
    _settings = std::move(settings);
    _floatingProgress = floatingProgress;
    _defaultColor = _colorSetter->GetColor(0);
    // A counter that starts at its end marks the run as finished, so StepPulse does nothing until
    // Pulse sets it back to 0.
    _colorPulseCount = PulseEnd();
}

std::int32_t PlayerSegment::PulseEnd() const {
    if (!_settings) return 0;
    // Doubled in 64 bits: 3 trips end at 6, while 1,500,000,000 trips would give 3,000,000,000 and
    // are cut to the 32-bit maximum.
    const std::int64_t end = std::int64_t{_settings->colorPulseCount} * 2;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(end, std::numeric_limits<std::int32_t>::max()));
}

void PlayerSegment::UpdateSegment(float timeDelta, float yVelocity) {
    Float(timeDelta);
    _animator->SetFloat(JumpParameter(), yVelocity);
    Glide(timeDelta);
    Grow(timeDelta);
    StepPulse(timeDelta);
}

void PlayerSegment::Float(float timeDelta) {
    const SegmentLerpSettings& s = *_settings;
    _floatingProgress += s.floatingSpeed * s.floatingProgressMult * timeDelta *
                         static_cast<float>(_floatingDirection);
    TurnAtEnds(_floatingDirection, _floatingProgress);
    const engine::Vector3 top(0.0f, s.floatingRange, 0.0f);
    // Progress 0 is the top and 1 the bottom: a range of 0.25 runs from +0.25 to -0.25. The clamp
    // keeps an overshoot from showing.
    _model->GetTransform().SetLocalPosition(glm::mix(top, -top, Clamp01(_floatingProgress)));
}

void PlayerSegment::Glide(float timeDelta) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 at = transform.LocalPosition();
    // At speed 5 a step of 0.1 s covers half of the remaining way. A step of 0.3 s would give 1.5,
    // and the clamp makes it land on the target instead of beyond it.
    const float f = Clamp01(_settings->positionAlignSpeed * timeDelta);
    transform.SetLocalPosition(at + (_targetedPosition - at) * f);
}

void PlayerSegment::Grow(float timeDelta) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 scale = transform.LocalScale();
    const float f = Clamp01(_settings->scaleAlignSpeed * timeDelta);
    transform.SetLocalScale(scale + (engine::Vector3(1.0f) - scale) * f);
}

void PlayerSegment::StepPulse(float timeDelta) {
    // With 3 trips the run ends on the sixth turn, where the clamped progress is 0, so the last
    // colour written is the resting colour.
    if (_colorPulseCount >= PulseEnd()) return;
    _colorLerpProgress +=
        _settings->colorPulseSpeed * timeDelta * static_cast<float>(_colorLerpDirection);
    if (TurnAtEnds(_colorLerpDirection, _colorLerpProgress)) ++_colorPulseCount;
    _colorSetter->SetColor(
        engine::Lerp(_defaultColor, _targetedColor, Clamp01(_colorLerpProgress)));
}

void PlayerSegment::SetPosition(const engine::Vector3& pos, bool immediate) {
    if (immediate) GetTransform().SetLocalPosition(pos);
    // Set in both cases, because Glide would otherwise pull a segment placed at once back toward
    // its old target.
    _targetedPosition = pos;
}

void PlayerSegment::SetPosition(float angle, float offsetFromCenter, bool immediate) {
    const float radians = glm::radians(angle);
    SetPosition(engine::Vector3(offsetFromCenter * std::cos(radians), 0.0f,
                                -offsetFromCenter * std::sin(radians)),
                immediate);
}

void PlayerSegment::ColliderSetActive(bool state) {
    _collider->SetEnabled(state);
}

void PlayerSegment::Die() {
    _model->SetActive(false);
    _onDeadParticles->Play();
}

void PlayerSegment::Pulse(const engine::Color& colour) {
    // A pulse that is still running starts over from the resting colour.
    _colorLerpDirection = 1;
    _colorLerpProgress = 0.0f;
    _colorPulseCount = 0;
    _targetedColor = colour;
}

void PlayerSegment::SetColor(const engine::Color& colour) {
    _defaultColor = colour;
    _colorSetter->SetColor(colour);
}

}  // namespace game
