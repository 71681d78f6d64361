#include "framework/utilities/SingleExt.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::Extensions {

float SingleExt::ToRatio(float value, float ratioMin, float ratioMax, float oldRatioMin,
                         float oldRatioMax) {
    if (!(ratioMin <= ratioMax) || !(oldRatioMin <= oldRatioMax)) return 0.0f;
    const float v = ClampNoRef(value, oldRatioMin, oldRatioMax);
    // This order of operations is the contract: at v = oldRatioMin the inner quotient is infinite
    // and the result is exactly ratioMin; an empty old range gives 0 / 0.
    const float r =
        ratioMin + (ratioMax - ratioMin) / ((oldRatioMax - oldRatioMin) / (v - oldRatioMin));
    return ClampNoRef(r, ratioMin, ratioMax);
}

float SingleExt::Root(float x, float n) {
    return std::pow(x, 1.0f / std::max(n, 1.0f));
}

bool SingleExt::CloserToA(float from, float pointA, float pointB) {
    return std::fabs(pointA - from) < std::fabs(pointB - from);
}

}  // namespace tarnwick::Extensions
