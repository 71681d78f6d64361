#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Types.h"
#include "engine/services/Random.h"
#include "framework/pooling/Pool.h"
#include "game/player/PlayerModelControllerBase.h"
#include "game/player/PlayerSegment.h"
#include "game/player/PlayerSegmentsSettings.h"
#include "game/player/PoolParticle.h"
#include "game/player/SegmentLerpSettings.h"

namespace game {

// The crowd model: the count is shown as up to a fixed number of pooled segments laid out in arcs
// in front of the body's centre, oldest innermost. New segments grow in at the front spot (and
// pulse in the colour of the element that made the crowd grow); segments that go vanish in a
// puff. The crowd touches the world through its segments' colliders only.
class PlayerSegments final : public PlayerModelControllerBase {
public:
    using SegmentLerpSettings = game::SegmentLerpSettings;
    using SegmentPool = tarnwick::Runtime::ObjectPooling::Pool<PlayerSegment>;
    using ParticlePool = tarnwick::Runtime::ObjectPooling::Pool<PoolParticle>;
    static constexpr int kPoofPoolSize = 200;

    // Authored.
    engine::Template<PlayerSegment> _segmentTemplate;
    // Shared by every segment of this crowd.
    std::shared_ptr<SegmentLerpSettings> _segmentLerpSettings =
        std::make_shared<SegmentLerpSettings>();
    engine::Ref<PlayerSegmentsSettings> _settings;
    engine::Template<PoolParticle> poofParticleTemplate;
    // Height of a puff above the segment that vanished.
    float _particlesOffset = 1.0f;
    // One colour per skin.
    std::vector<engine::Color> _skins;
    // Seeds the segments' starts in their float cycle, so that a run looks the same every time.
    std::int32_t _floatingSeed = 0;

    std::int32_t SkinLength() const override { return static_cast<std::int32_t>(_skins.size()); }
    bool Segmented() const override { return true; }
    std::int32_t Count() const override;
    // The count update: stores the count within [0, _maxCount], then grows or shrinks the crowd
    // to match and lays it out again. Counts of 0 or less only store 0.
    void SetCount(std::int32_t count) override;
    // The visible segments, oldest first (empty before activation).
    const SegmentList* Segments() const override;
    // Every segment, waiting or visible, takes the skin's colour. std::out_of_range for an id
    // that names no skin.
    void ActivateSkin(std::int32_t id) override;
    void Die() override;
    // Kept for the next growth, whose new segments pulse in it.
    void SetColorProperty(const engine::Color& colour) override { _newSegmentsColor = colour; }

    // Radius of a lone segment.
    float OffsetFromCenter() const { return _settings->initOffset; }
    const engine::Color& NewSegmentsColor() const { return _newSegmentsColor; }
    // Null before activation.
    SegmentPool* SegmentsPool() const { return _segmentsPool.get(); }
    ParticlePool* PoofParticlesPool() const { return _poofParticlesPool.get(); }

    // Gives every visible segment its place in the arcs (a lone segment is put there at once).
    void LayOutSegments();

    void OnFrame(float stepSeconds) override;

protected:
    // Makes every segment the crowd can show, hidden in its pool, and the puff pool; switches the
    // base collider off and shows the first segment.
    void Activate_Internal() override;

private:
    std::int32_t VisualCap() const;
    void Grow(int added);
    void Shrink(int removed);
    void Poof(const PlayerSegment& segment);

    std::unique_ptr<SegmentPool> _segmentsPool;
    std::unique_ptr<ParticlePool> _poofParticlesPool;
    engine::Color _newSegmentsColor = engine::Color::Clear();
    engine::Random _floatingRandom{0};
};

}  // namespace game
