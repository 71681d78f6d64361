#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenRunner;
struct Tween;

// A requested tween, to set it up right after the request and to ask about it later. Every call
// on a tween that has ended (or whose system is gone) does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenRunner& runner, std::int32_t id);

    TweenHandle& SetEase(Ease ease);
    // Eases by the curve: the value at elapsed e is start + (end − start) × curve(e / duration).
    TweenHandle& SetEase(const Curve& curve);
    // Back and forth without end; the tween never completes.
    TweenHandle& SetLoopPingPong();
    TweenHandle& SetOnComplete(std::function<void()> onComplete);

    bool IsActive() const;
    // Ends it where it is, without the completion callback.
    void Cancel();
    std::int32_t Id() const { return _id; }

private:
    Tween* Get() const;

    Ref<TweenRunner> _runner;
    std::int32_t _id = 0;
};

}  // namespace engine
