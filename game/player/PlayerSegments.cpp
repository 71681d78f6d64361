/*
 * Turns a stored count into a crowd of pooled segments. The count lives in the selector; SetCount
 * writes it there, compares the number wanted on screen with the pool's visible list, takes out or
 * returns the difference, and then has LayOutSegments hand out target places, toward which OnFrame
 * steps the segments. That visible list, oldest first, is the record of what is shown, so removals
 * and layout both work from it. Before activation there are no pools, and a count is only stored.
 */
#include "game/player/PlayerSegments.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/utilities/Conversions.h"
#include "framework/utilities/RandomExt.h"
#include "game/platforms/CountArithmetic.h"
#include "game/player/PlayerModelSelector.h"

namespace game {

namespace {

// The front spot, where a lone segment stands and new ones appear.
constexpr float kFrontAngle = 90.0f;

// Arc p + 1 of the layout: initSize × growRate^p segments (truncated; growth so large that it
// leaves the int range saturates), at least 1 and no more than remain to be placed.
std::int32_t ArcSize(const PlayerSegmentsSettings& s, std::int32_t p, std::int32_t remaining) {
    // With initSize 12 and growRate 1.1, p = 1 gives 13.2, so 13, and p = 2 gives 14.52, so 14.
    // The clamp needs `remaining` to be at least 1, which holds because the layout passes v - i
    // with i < v.
    const float size = std::pow(s.growRate, static_cast<float>(p)) * static_cast<float>(s.initSize);
    return std::clamp(tarnwick::Extensions::TruncateToInt32(size), 1, remaining);
}

}  // namespace

std::int32_t PlayerSegments::Count() const {
    return _selector->Count();
}

const PlayerModelControllerBase::SegmentList* PlayerSegments::Segments() const {
    // An empty list stands in before activation, so callers such as Die can loop without a null
    // check.
    static const SegmentList none;
    return _segmentsPool ? &_segmentsPool->OutOfPoolItems() : &none;
}

std::int32_t PlayerSegments::VisualCap() const {
    return std::max(_settings->maxSegmentsVisualCount, 0);
}

void PlayerSegments::Activate_Internal() {
    if (!_segmentsPool) {
        // Seeded before the pool is built, because the pool's callback draws each segment's float
        // start from this generator.
        _floatingRandom = engine::Random(_floatingSeed);
        _segmentsPool = std::make_unique<SegmentPool>(
            _segmentTemplate, &GetTransform(), VisualCap(),
            [this](PlayerSegment& segment) {
                segment.Init(_segmentLerpSettings, tarnwick::Extensions::RandomExt::NextFloat(
                                                       _floatingRandom, 0.0f, 1.0f));
            },
            true);
        _segmentsPool->ReturnAllObjectsToPool(false, false);
        _poofParticlesPool = std::make_unique<ParticlePool>(
            poofParticleTemplate, &GetTransform(), kPoofPoolSize, ParticlePool::Callback{}, false);
    }
    BaseColliderSetActive(false);
    // Comes after the pools exist: without them SetCount would store the number and show nothing.
    SetCount(CountArithmetic::Add(Count(), 1));
}

void PlayerSegments::SetCount(std::int32_t count) {
    const std::int32_t stored = std::clamp(count, 0, std::max(_maxCount, 0));
    _selector->SetCount(stored);
    if (count <= 0 || !_segmentsPool) return;
    // What is shown follows what is stored, and the crowd on screen is the reference: so the
    // two cannot drift apart even when `_maxCount` is below the cap.
    const int shown = static_cast<int>(_segmentsPool->OutOfPoolItems().size());
    const int wanted = std::min(stored, VisualCap());
    if (wanted == shown) return;
    if (wanted > shown)
        Grow(wanted - shown);
    else
        Shrink(shown - wanted);
    LayOutSegments();
}

void PlayerSegments::Grow(int added) {
    const bool pulse = _newSegmentsColor != engine::Color::Clear();
    for (int i = 0; i < added; ++i) {
        PlayerSegment& segment = _segmentsPool->Get(nullptr);
        // Scale zero lets the segment grow in, and the immediate placement keeps it from gliding
        // in from wherever it last stood; the layout that follows then sends it to its arc.
        segment.GetTransform().SetLocalScale(engine::Vector3(0.0f));
        segment.SetPosition(kFrontAngle, _settings->initOffset, true);
        if (pulse) segment.Pulse(_newSegmentsColor);
    }
    // Cleared so that the colour serves one growth only; a clear colour means no pulse.
    _newSegmentsColor = engine::Color::Clear();
}

void PlayerSegments::Shrink(int removed) {
    // The oldest go. Each return takes its segment off the visible list; walking down from the
    // last of them keeps the places of the others.
    const SegmentList& visible = _segmentsPool->OutOfPoolItems();
    for (int i = removed - 1; i >= 0; --i) {
        PlayerSegment& segment = *visible[static_cast<std::size_t>(i)];
        // The puff reads the segment's position, so it comes before the return.
        Poof(segment);
        segment.ReturnToPool();
    }
}

void PlayerSegments::Poof(const PlayerSegment& segment) {
    PoolParticle& puff = _poofParticlesPool->Get(nullptr);
    puff.GetTransform().SetPosition(segment.GetTransform().Position() +
                                    engine::Vector3(0.0f, _particlesOffset, 0.0f));
    if (engine::ParticleSystem* system = puff.ParticleSystem()) system->Play(true);
}

void PlayerSegments::LayOutSegments() {
    if (!_segmentsPool) return;
    const SegmentList& visible = _segmentsPool->OutOfPoolItems();
    const PlayerSegmentsSettings& s = *_settings;
    // The size of the visible list bounds v, so the loop below cannot index past it; v is 0 when
    // every segment has gone.
    const std::int32_t v = std::min(std::clamp(Count(), 1, std::max(VisualCap(), 1)),
                                    static_cast<std::int32_t>(visible.size()));
    if (v <= 0) return;
    if (v == 1) {
        PlayerSegment& only = *visible.front();
        only.SetPosition(kFrontAngle, s.initOffset, true);
        // Replaces the zero scale from Grow, so a lone segment stands at full size at once.
        only.GetTransform().SetLocalScale(engine::Vector3(1.0f));
        return;
    }
    // With an angle of 90 the start is 45. In a first arc of size 12 each step is 7.5 degrees and
    // is added before placing, so its 13 segments stand from 52.5 to 142.5.
    const float startAngle = (360.0f - s.angle) * 0.5f - 90.0f;
    std::int32_t circleSize = std::clamp(s.initSize, 1, v);
    std::int32_t p = 1;
    std::int32_t inCircle = 0;
    float angle = startAngle;
    for (std::int32_t i = 0; i < v; ++i) {
        // Each arc takes one segment more than its size.
        if (inCircle > circleSize) {
            // Here p is still the number of the finished arc, which is the exponent for the next
            // one, so it moves on only afterwards.
            circleSize = ArcSize(s, p, v - i);
            ++p;
            inCircle = 0;
            angle = startAngle;
        }
        angle += s.angle / static_cast<float>(circleSize);
        visible[static_cast<std::size_t>(i)]->SetPosition(
            angle, s.initOffset + s.step * static_cast<float>(p), false);
        ++inCircle;
    }
}

void PlayerSegments::ActivateSkin(std::int32_t id) {
    if (id < 0 || id >= SkinLength())
        throw std::out_of_range("skin " + std::to_string(id) + " of \"" + Owner().Name() +
                                "\", which has " + std::to_string(SkinLength()));
    if (!_segmentsPool) return;
    const engine::Color& colour = _skins[static_cast<std::size_t>(id)];
    for (const auto& segment : _segmentsPool->Items()) segment->SetColor(colour);
    for (const auto& segment : _segmentsPool->OutOfPoolItems()) segment->SetColor(colour);
}

void PlayerSegments::Die() {
    Rigidbody().SetIsMovedByCode(true);
    for (const auto& segment : *Segments()) segment->Die();
}

void PlayerSegments::OnFrame(float stepSeconds) {
    if (!_segmentsPool) return;
    const float yVelocity = GetVerticalDirection(1.0f);
    for (const auto& segment : _segmentsPool->OutOfPoolItems())
        segment->UpdateSegment(stepSeconds, yVelocity);
}

}  // namespace game
