#pragma once
#include "engine/core/Component.h"

namespace tarnwick::Runtime::Cameras::TriDimensional {

// What rigs and targets have in common: nothing yet but the family they belong to.
class CameraSystemObjectBase : public engine::Component {
protected:
    CameraSystemObjectBase() = default;
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional
