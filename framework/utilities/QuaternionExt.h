#pragma once
#include "engine/math/Types.h"
#include "framework/utilities/VectorExt.h"

namespace tarnwick::Extensions {

// Rotation helpers. Members without "NoRef" write their result into their first argument and also
// return it. Blends clamp t to 0..1 and take the shorter way round.
class QuaternionExt {
public:
    using Quaternion = engine::Quaternion;

    // Normalised linear blend.
    static Quaternion LerpNoRef(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Lerp(Quaternion& from, const Quaternion& to, float t) {
        return from = LerpNoRef(from, to, t);
    }
    static Quaternion SlerpNoRef(const Quaternion& from, const Quaternion& to, float t);

    // Raw components, not angles; w is kept.
    static Quaternion SetNoRef(Quaternion q, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
    static Quaternion Set(Quaternion& q, OptFloat x = {}, OptFloat y = {}, OptFloat z = {}) {
        return q = SetNoRef(q, x, y, z);
    }

    // Limits the rotation per axis to min..max degrees. `q` is left holding the unnormalised
    // clamped values (w = 1); the normalised rotation is returned.
    static Quaternion Clamp(Quaternion& q, const engine::Vector3& min, const engine::Vector3& max);
};

}  // namespace tarnwick::Extensions
