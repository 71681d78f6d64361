/*
 * Returns altered copies of a colour, leaving the argument untouched; channels that are not given
 * keep their value.
 */
#pragma once
#include "engine/math/Types.h"
#include "framework/utilities/VectorExt.h"

namespace tarnwick::Extensions {

class ColorExt {
public:
    using Color = engine::Color;

    static Color With(Color c, OptFloat r = {}, OptFloat g = {}, OptFloat b = {}, OptFloat a = {}) {
        if (r) c.r = *r;
        if (g) c.g = *g;
        if (b) c.b = *b;
        if (a) c.a = *a;
        return c;
    }
    // The given channels scaled; the result is always opaque.
    static Color Mult(Color c, OptFloat r = {}, OptFloat g = {}, OptFloat b = {}) {
        if (r) c.r *= *r;
        if (g) c.g *= *g;
        if (b) c.b *= *b;
        c.a = 1.0f;
        return c;
    }
    // Results are not clamped, and the source alpha is lost: (0.8, 0.4, 0.2, 0.3) by 0.5 gives
    // (0.4, 0.2, 0.1, 1).
    static Color Mult(const Color& c, float by) { return Mult(c, OptFloat(by), by, by); }
};

}  // namespace tarnwick::Extensions
