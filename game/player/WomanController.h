#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/render/Texture.h"
#include "framework/physics/PropertyBlockSetter.h"
#include "game/player/PlayerModelControllerBase.h"

namespace game {

// The single-character model: one animated figure whose body swells with the count through its
// first blend shape. It touches the world through the player's base collider.
class WomanController final : public PlayerModelControllerBase {
public:
    // Authored.
    engine::Ref<engine::Animator> _animator;
    // Blend shape 0 carries the count.
    engine::Ref<engine::SkinnedMeshDrawer> _renderer;
    // Read at creation.
    std::string _jumpFloat = "jump";
    std::string _danceTrigger = "dance";
    // Writes the skin texture through its base property, and the rim colour on death.
    engine::Ref<tarnwick::Runtime::Other::PropertyBlockSetter> _textureSetter;
    std::vector<engine::Ref<engine::Texture>> _skins;

    std::int32_t SkinLength() const override { return static_cast<std::int32_t>(_skins.size()); }
    bool Segmented() const override { return false; }
    std::int32_t Count() const override;
    // The mass update: the count within [1, _maxCount] is stored and shown as the blend weight.
    void SetCount(std::int32_t count) override;
    const SegmentList* Segments() const override { return nullptr; }
    // std::out_of_range for an id that names no skin.
    void ActivateSkin(std::int32_t id) override;
    // Flattens the character where it stands and stops its updates.
    void Die() override;

    // The pose of the jump: 1 rising, -1 falling.
    void UpdatePose(float yVelocity);
    void Dance();

    // 0 for a count of 1, 100 for `_maxCount`, linear between; 0 when `_maxCount` leaves no range.
    float WeightFor(std::int32_t storedCount) const;

    void OnCreate() override;
    void OnFrame(float stepSeconds) override;

protected:
    void Activate_Internal() override;

private:
    int _jumpFloatId = 0;
    int _danceTriggerId = 0;
};

}  // namespace game
