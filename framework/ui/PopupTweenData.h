#pragma once
#include "engine/math/Curve.h"
#include "engine/math/Types.h"

namespace tarnwick::Runtime::UI {

// How a popup moves and fades: over `duration` seconds it moves by `offset` (canvas units) from
// its start, eased by the position curve, while its opacity goes from 0 to 1 eased by the alpha
// curve (a curve that comes back to 0 fades it out again).
struct PopupTweenData {
    float duration = 1.0f;
    engine::Vector2 offset{0.0f, 400.0f};
    engine::Curve positionCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Curve alphaCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace tarnwick::Runtime::UI
