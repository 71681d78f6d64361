#pragma once

namespace tarnwick::Extensions {

// Float helpers. Members without "NoRef" write their result into their first argument and also
// return it. Clamping leaves a not-a-number value as it is.
class SingleExt {
public:
    // `value` clamped to the old range, mapped linearly onto the new one. 0 when either range is
    // inverted (or not comparable); not-a-number for an empty old range.
    static float ToRatio(float value, float ratioMin, float ratioMax, float oldRatioMin,
                         float oldRatioMax);
    static float To01Ratio(float value, float oldRatioMin, float oldRatioMax) {
        return ToRatio(value, 0.0f, 1.0f, oldRatioMin, oldRatioMax);
    }
    // The n-th root; n below 1 counts as 1.
    static float Root(float x, float n);

    static bool Negative(float x) { return x < 0.0f; }
    static bool Positive(float x) { return x > 0.0f; }
    static bool Zero(float x) { return x == 0.0f; }
    static bool NegativeOrZero(float x) { return x <= 0.0f; }
    static bool PositiveOrZero(float x) { return x >= 0.0f; }

    static float ClampNoRef(float x, float min, float max) {
        if (x < min) return min;
        if (x > max) return max;
        return x;
    }
    static float Clamp(float& x, float min, float max) { return x = ClampNoRef(x, min, max); }
    static float Clamp01(float& x) { return Clamp(x, 0.0f, 1.0f); }
    static bool InRange(float x, float min, float max) { return min <= x && x < max; }

    static float LerpNoRef(float from, float to, float t) {
        return from + (to - from) * ClampNoRef(t, 0.0f, 1.0f);
    }
    static float Lerp(float& from, float to, float t) { return from = LerpNoRef(from, to, t); }

    // A tie goes to pointB.
    static float ClosestPoint(float from, float pointA, float pointB) {
        return CloserToA(from, pointA, pointB) ? pointA : pointB;
    }
    static bool CloserToA(float from, float pointA, float pointB);
};

}  // namespace tarnwick::Extensions
