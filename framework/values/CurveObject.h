#pragma once
#include <memory>

#include "engine/math/Curve.h"
#include "framework/values/DataObject.h"

namespace tarnwick::Runtime {

// A curve asset. The curve is shared with whoever reads it, so writes compare curves by identity.
class CurveObject : public DataObject<std::shared_ptr<engine::Curve>> {
public:
    // Starts as the straight line from (0, 0) to (1, 1).
    CurveObject();

    // The curve's value at `progress`; MissingReferenceError when the curve was set to none.
    float operator[](float progress) const;
};

}  // namespace tarnwick::Runtime
