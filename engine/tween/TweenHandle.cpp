/*
 * Reaches a tween by runner reference and id, looking it up afresh on each call. No Tween pointer
 * is kept, because the system's vectors move and erase records while the handle lives on.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenRunner.h"

namespace engine {

TweenHandle::TweenHandle(TweenRunner& runner, std::int32_t id) : _runner(runner), _id(id) {}

Tween* TweenHandle::Get() const {
    TweenRunner* runner = _runner.Get();
    return runner != nullptr ? runner->System().Find(_id) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Get()) {
        t->ease = ease;
        // A curve takes precedence over the ease in TweenSystem::Fraction, so one left in place
        // would hide the new shape.
        t->curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const Curve& curve) {
    if (Tween* t = Get()) t->curve = curve;
    return *this;
}

TweenHandle& TweenHandle::SetLoopPingPong() {
    if (Tween* t = Get()) t->pingPong = true;
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
    if (Tween* t = Get()) t->onComplete = std::move(onComplete);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

void TweenHandle::Cancel() {
    if (TweenRunner* runner = _runner.Get()) runner->System().Cancel(_id);
}

}  // namespace engine
