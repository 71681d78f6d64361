/*
 * Evaluates a shared curve, starting from a default line so that a new asset can be evaluated
 * before another curve is set.
 */
#include "framework/values/CurveObject.h"

#include "engine/core/Errors.h"

namespace tarnwick::Runtime {

CurveObject::CurveObject() {
    _value = std::make_shared<engine::Curve>(engine::Curve::Linear(0, 0, 1, 1));
}

float CurveObject::operator[](float progress) const {
    const auto& curve = Value();
    if (!curve) throw engine::MissingReferenceError("curve asset " + Name() + " holds no curve");
    return curve->Evaluate(progress);
}

}  // namespace tarnwick::Runtime
