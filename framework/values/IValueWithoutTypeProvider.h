#pragma once
#include "engine/core/Boxed.h"

namespace tarnwick::Runtime {

// Moves a value in and out without the caller knowing its type (the save system does this).
class IValueWithoutTypeProvider {
public:
    virtual ~IValueWithoutTypeProvider() = default;
    virtual engine::Boxed GetValueWithoutType() const = 0;
    // InvalidCastError, and nothing written, for a value of the wrong type.
    virtual void SetValueWithoutType(const engine::Boxed& value) = 0;
};

}  // namespace tarnwick::Runtime
