/*
 * Holds what the crowd and the single character share: being shown and hidden, the choice of skin,
 * the jump and the collider switches. Init stores the selector and must come first, because the
 * body, the base collider and the level number are all reached through it without a null check.
 */
#include "game/player/PlayerModelControllerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PushKind.h"
#include "framework/utilities/Conversions.h"
#include "game/player/PlayerModelSelector.h"
#include "game/player/PlayerSegment.h"

namespace game {

void PlayerModelControllerBase::Init(PlayerModelSelector& selector) {
    Owner().SetActive(false);
    _selector = selector;
    selector.SetCount(0);
}

void PlayerModelControllerBase::Activate() {
    Owner().SetActive(true);
    Activate_Internal();
    ActivateSkin(ChooseSkin());
}

std::int32_t PlayerModelControllerBase::ChooseSkin() const {
    if (_forceSkin) return _forcedSkinId;
    // The subtraction in 64 bits, so that the lowest level number cannot overflow; a zero rate
    // or skin count makes NaN or infinity, which the conversion turns into a defined index.
    const float levelIndex = static_cast<float>(std::int64_t{_selector->LevelNumber()} - 1);
    // Level 8 with rate 3 and 4 skins gives 7 / 3 = 2.33 and skin 2; level 14 gives 4.33, wraps to
    // 0.33 and skin 0. Levels start at 1, since fmod keeps a negative sign.
    const float quotient = levelIndex / static_cast<float>(_skinChangeRate);
    const float remainder = std::fmod(quotient, static_cast<float>(SkinLength()));
    return tarnwick::Extensions::FloorToInt32(remainder);
}

void PlayerModelControllerBase::Jump(float force) {
    engine::Rigidbody& body = Rigidbody();
    // Cancels the fall, so each bounce starts with the same speed however fast the body landed.
    body.SetVelocity(engine::Vector3(0.0f));
    body.Push(engine::Vector3(0.0f, force, 0.0f), engine::PushKind::Force);
}

float PlayerModelControllerBase::GetVerticalDirection(float range) const {
    // Needs a range of 0 or more: with 5, a velocity of -12 gives -5 and 3 stays 3.
    return std::min(std::max(Rigidbody().Velocity().y, -range), range);
}

void PlayerModelControllerBase::BaseColliderSetActive(bool state) {
    _selector->BaseCollider().SetEnabled(state);
}

void PlayerModelControllerBase::SegmentsCollidersSetActive(bool state) {
    const SegmentList* segments = Segments();
    if (segments == nullptr) return;
    for (const auto& segment : *segments)
        if (PlayerSegment* live = segment.Get()) live->ColliderSetActive(state);
}

engine::Rigidbody& PlayerModelControllerBase::Rigidbody() const {
    return _selector->Rigidbody();
}

}  // namespace game
