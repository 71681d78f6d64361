/*
 * Shows the count as a blend weight on one animated figure. SetCount stores the clamped count in
 * the selector and passes it through WeightFor to the renderer. OnFrame feeds the vertical
 * direction to the animator under the name ids that OnCreate looked up, so creation must come
 * before posing or dancing.
 */
#include "game/player/WomanController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/platforms/CountArithmetic.h"
#include "game/player/PlayerModelSelector.h"

namespace game {

namespace {
// The flattened character and how fast it gets there.
const engine::Vector3 kFlatScale(1.0f, 0.01f, 1.0f);
constexpr float kFlattenSeconds = 0.1f;
// Lifts the flattened figure back onto the spot it stood on.
constexpr float kFlatLift = 0.9f;
}  // namespace

void WomanController::OnCreate() {
    // Looked up once: hashing a name builds a string.
    _jumpFloatId = engine::Animator::NameId(_jumpFloat);
    _danceTriggerId = engine::Animator::NameId(_danceTrigger);
}

std::int32_t WomanController::Count() const {
    return _selector->Count();
}

void WomanController::SetCount(std::int32_t count) {
    // The upper bound is raised to at least 1 so that std::clamp never gets a maximum below its
    // minimum.
    const std::int32_t stored = std::clamp(count, 1, std::max(_maxCount, 1));
    _selector->SetCount(stored);
    _renderer->SetShapeWeight(0, WeightFor(stored));
}

float WomanController::WeightFor(std::int32_t storedCount) const {
    // Guards the division: at a `_maxCount` of 1 the divisor would be 0. With 101, a count of 51
    // gives 50 / 100 * 100 = 50.
    if (_maxCount <= 1) return 0.0f;
    const float weight =
        static_cast<float>(storedCount - 1) / static_cast<float>(_maxCount - 1) * 100.0f;
    return std::clamp(weight, 0.0f, 100.0f);
}

void WomanController::Activate_Internal() {
    SetCount(CountArithmetic::Add(Count(), 1));
}

void WomanController::ActivateSkin(std::int32_t id) {
    if (id < 0 || id >= SkinLength())
        throw std::out_of_range("skin " + std::to_string(id) + " of \"" + Owner().Name() +
                                "\", which has " + std::to_string(SkinLength()));
    _textureSetter->SetTexture(_skins[static_cast<std::size_t>(id)].Get());
}

void WomanController::OnFrame(float /*stepSeconds*/) {
    UpdatePose(GetVerticalDirection(1.0f));
}

void WomanController::UpdatePose(float yVelocity) {
    _animator->SetFloat(_jumpFloatId, yVelocity);
}

void WomanController::Dance() {
    _animator->FireTrigger(_danceTriggerId);
}

void WomanController::Die() {
    _selector->BaseCollider().SetIsTrigger(false);
    _textureSetter->SetColor("_RimColor", engine::Color::Clear());
    Rigidbody().SetIsMovedByCode(true);
    SetEnabled(false);
    // Shows the weight for `_maxCount` and also overwrites the stored count, so code that needs
    // the count reached must read it before Die.
    SetCount(_maxCount);
    engine::Tweens::Scale(Owner(), kFlatScale, kFlattenSeconds);
    GetTransform().Translate(engine::Vector3(0.0f, kFlatLift, 0.0f));
}

}  // namespace game
