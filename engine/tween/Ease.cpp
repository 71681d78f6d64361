/*
 * Maps a tween's linear progress to its eased fraction by choosing the tweeny formula for the
 * requested shape. EaseFraction settles both ends itself, so a formula sees only values strictly
 * between 0 and 1. It keeps no state; TweenSystem::Advance turns the fraction into a value between
 * the tween's start and end.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
template <class Easing>
float Run(const Easing& easing, float t) {
    // Running the formula from 0 to 1 makes its result the fraction itself: InQuad at t = 0.5
    // gives 0.25.
    return easing.run(t, 0.0f, 1.0f);
}
}  // namespace

float EaseFraction(Ease ease, float t) {
    // Exact ends for every shape: some of the formulas miss 0 or 1 by a thousandth.
    if (!(t > 0.0f)) return 0.0f;
    // NaN does not get this far: it fails t > 0 above and comes back as 0.
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
    }
    // Reached only by a value that matches no enumerator, which then moves linearly.
    return t;
}

}  // namespace engine
