#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pooling/ItemRef.h"

namespace game {

class PlayerModelSelector;
class PlayerSegment;

// What the player and its finish jump know of the model that shows the count: a crowd of
// segments or a single character. The selector owns the body and the count; a model reaches
// both through it.
class PlayerModelControllerBase : public engine::Component {
public:
    // The visible segments of a crowd, oldest first.
    using SegmentList = std::vector<tarnwick::Runtime::ObjectPooling::ItemRef<PlayerSegment>>;

    // Authored.
    std::int32_t _maxCount = 500;
    std::int32_t _iconIndex = 0;
    std::string _countPrefix;
    bool _forceSkin = false;
    // Consecutive levels that share one skin; at least 1.
    std::int32_t _skinChangeRate = 1;
    std::int32_t _forcedSkinId = 0;

    virtual std::int32_t SkinLength() const = 0;
    virtual bool Segmented() const = 0;
    virtual std::int32_t Count() const = 0;
    virtual void SetCount(std::int32_t count) = 0;
    // Null for a model without segments (it has no list at all).
    virtual const SegmentList* Segments() const = 0;
    virtual void ActivateSkin(std::int32_t id) = 0;
    virtual void Die() = 0;
    // A colour hint from a touched element; ignored unless the model uses it.
    virtual void SetColorProperty(const engine::Color& /*colour*/) {}

    // Hides the model, remembers the selector and zeroes the shared count.
    void Init(PlayerModelSelector& selector);
    // Shows the model, lets it take its first count, then gives it the level's skin.
    void Activate();
    // From standstill, an upward force over one physics step.
    void Jump(float force);
    // The body's vertical velocity clamped to [-range, range].
    float GetVerticalDirection(float range) const;
    void BaseColliderSetActive(bool state);
    // Only for a model with segments.
    void SegmentsCollidersSetActive(bool state);

    // floor(fmod((level - 1) / _skinChangeRate, SkinLength)) in single precision, or the forced
    // skin unchecked. A zero rate or skin count names skin 0.
    std::int32_t ChooseSkin() const;

    engine::Rigidbody& Rigidbody() const;
    std::int32_t IconIndex() const { return _iconIndex; }
    const std::string& CountPrefix() const { return _countPrefix; }

protected:
    PlayerModelControllerBase() = default;
    virtual void Activate_Internal() = 0;

    engine::Ref<PlayerModelSelector> _selector;
};

}  // namespace game
