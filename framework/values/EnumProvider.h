#pragma once
#include "engine/core/Component.h"

namespace tarnwick::Runtime {

// Exposes one enumeration value on a scene object.
template <class T>
class EnumProvider : public engine::Component {
public:
    T Enum{};

protected:
    EnumProvider() = default;
};

}  // namespace tarnwick::Runtime
