#pragma once

namespace engine {

// The standard easing shapes a tween can follow when no authored curve is given.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The eased fraction for t in 0..1 (t is clamped; the ends are exactly 0 and 1). Back, bounce and
// elastic shapes leave 0..1 on the way, as they are meant to.
float EaseFraction(Ease ease, float t);

}  // namespace engine
