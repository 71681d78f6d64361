/*
 * Box arithmetic in centre and half-size form, going through the two corners whenever the box has
 * to grow.
 */
#pragma once
#include "engine/math/Types.h"

namespace engine {

// An axis-aligned box by its centre and half size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // A default box is the point at the origin, so growing one from it keeps the origin inside. On
    // one axis, centre 0 and extent 1 with p at 3 spans -1..3, stored as centre 1 and extent 2.
    void Encapsulate(const Vector3& p) {
        Vector3 lo = glm::min(Min(), p), hi = glm::max(Max(), p);
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace engine
