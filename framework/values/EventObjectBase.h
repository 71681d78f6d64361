#pragma once
#include "framework/values/NestedAsset.h"

namespace tarnwick::Runtime {

// An event asset that can be raised without a value.
class EventObjectBase : public NestedAsset {
public:
    virtual void Invoke() = 0;
};

}  // namespace tarnwick::Runtime
