#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Set once and destroyed since; a reference that was never set is not gone.
template <class T>
bool Gone(const Ref<T>& ref) {
    return ref.LifeToken() && !ref;
}
}  // namespace

TweenSystem::TweenSystem() {
    _tweens.reserve(64);
    _pending.reserve(16);
}

std::int32_t TweenSystem::Add(Tween tween) {
    tween.id = _nextId++;
    tween.duration = std::isfinite(tween.duration) ? std::max(tween.duration, 0.0f) : 0.0f;
    (_walking ? _pending : _tweens).push_back(std::move(tween));
    return (_walking ? _pending : _tweens).back().id;
}

void TweenSystem::UpdateTweens(float stepSeconds) {
    _walking = true;
    // Indexes, not iterators: a callback may cancel tweens, which only marks them.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        Tween& tween = _tweens[i];
        if (tween.finished) continue;
        if (Gone(tween.key) || Gone(tween.subject)) {
            tween.finished = true;
            continue;
        }
        if (!Advance(tween, stepSeconds)) continue;
        tween.finished = true;
        if (tween.onComplete) {
            // Moved out first: the callback may add tweens, and the record must not be reused.
            auto done = std::move(tween.onComplete);
            Guard("tween completion", [&] { done(); });
        }
    }
    _walking = false;
    std::erase_if(_tweens, [](const Tween& t) { return t.finished; });
    JoinPending();
}

void TweenSystem::JoinPending() {
    for (Tween& t : _pending) _tweens.push_back(std::move(t));
    _pending.clear();
}

float TweenSystem::Fraction(const Tween& tween, float t) {
    return tween.curve ? tween.curve->Evaluate(t) : EaseFraction(tween.ease, t);
}

// Moves the tween on by `stepSeconds` and writes its value; true when it has completed.
bool TweenSystem::Advance(Tween& tween, float stepSeconds) {
    tween.elapsed += std::max(stepSeconds, 0.0f);
    float t;
    bool done = false;
    if (tween.duration <= 0.0f) {
        t = 1.0f;
        done = !tween.pingPong;
    } else if (tween.pingPong) {
        // There and back is one period of two durations; the phase runs 0→1→0.
        const float phase = std::fmod(tween.elapsed, 2.0f * tween.duration) / tween.duration;
        t = phase <= 1.0f ? phase : 2.0f - phase;
        // Keep the clock small so that float precision never runs out on an endless loop.
        tween.elapsed = std::fmod(tween.elapsed, 2.0f * tween.duration);
    } else {
        t = std::min(tween.elapsed / tween.duration, 1.0f);
        done = tween.elapsed >= tween.duration;
    }
    // A standard ease lands exactly on the end value; an authored curve says where it lands.
    const Vector3 value =
        done && !tween.curve ? tween.to : tween.from + (tween.to - tween.from) * Fraction(tween, t);
    if (tween.apply != nullptr) tween.apply(tween, value);
    if (tween.onValue) Guard("tween value", [&] { tween.onValue(value.x); });
    return done;
}

int TweenSystem::Cancel(const SceneObject& key) {
    int count = 0;
    auto cancel = [&](std::vector<Tween>& list) {
        for (Tween& t : list)
            if (!t.finished && t.key.Is(&key)) {
                t.finished = true;
                ++count;
            }
    };
    cancel(_tweens);
    cancel(_pending);
    if (!_walking) std::erase_if(_tweens, [](const Tween& t) { return t.finished; });
    std::erase_if(_pending, [](const Tween& t) { return t.finished; });
    return count;
}

bool TweenSystem::Cancel(std::int32_t id) {
    Tween* tween = Find(id);
    if (tween == nullptr) return false;
    tween->finished = true;
    if (!_walking) std::erase_if(_tweens, [](const Tween& t) { return t.finished; });
    std::erase_if(_pending, [](const Tween& t) { return t.finished; });
    return true;
}

bool TweenSystem::IsTweening(const SceneObject& key) const {
    auto running = [&](const Tween& t) { return !t.finished && t.key.Is(&key); };
    return std::any_of(_tweens.begin(), _tweens.end(), running) ||
           std::any_of(_pending.begin(), _pending.end(), running);
}

Tween* TweenSystem::Find(std::int32_t id) {
    for (auto* list : {&_tweens, &_pending})
        for (Tween& t : *list)
            if (t.id == id && !t.finished) return &t;
    return nullptr;
}

int TweenSystem::ActiveCount() const {
    auto live = [](const Tween& t) { return !t.finished; };
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), live) +
                            std::count_if(_pending.begin(), _pending.end(), live));
}

}  // namespace engine
