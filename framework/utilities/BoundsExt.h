#pragma once
#include "engine/render/Bounds.h"

namespace tarnwick::Extensions {

class BoundsExt {
public:
    // Both corners of `toCheck` lie in `bounds`; its boundaries count as inside.
    static bool Encapsulates(const engine::Bounds& bounds, const engine::Bounds& toCheck) {
        return Contains(bounds, toCheck.Min()) && Contains(bounds, toCheck.Max());
    }

private:
    static bool Contains(const engine::Bounds& b, const engine::Vector3& p) {
        const engine::Vector3 lo = b.Min(), hi = b.Max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
};

}  // namespace tarnwick::Extensions
