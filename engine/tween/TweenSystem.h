#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

// Runs every tween at the tween point of the frame with the frame's scaled time. Tweens started
// during the walk (from a completion callback) join after it and first move in the next frame.
class TweenSystem final : public FrameSystem {
public:
    TweenSystem();

    // Takes the tween's settings; returns its id.
    std::int32_t Add(Tween tween);
    void UpdateTweens(float stepSeconds) override;

    // Ends, without completion, every tween whose key is `key`; each value stays where it is.
    // Returns how many were running.
    int Cancel(const SceneObject& key);
    bool Cancel(std::int32_t id);
    bool IsTweening(const SceneObject& key) const;
    // Null when the tween has ended; valid until the next Add or update.
    Tween* Find(std::int32_t id);
    int ActiveCount() const;

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

private:
    static bool Advance(Tween& tween, float stepSeconds);
    static float Fraction(const Tween& tween, float t);
    void JoinPending();

    std::vector<Tween> _tweens;
    std::vector<Tween> _pending;
    std::int32_t _nextId = 1;
    bool _walking = false;
    Ease _defaultEase = Ease::OutQuad;
};

}  // namespace engine
