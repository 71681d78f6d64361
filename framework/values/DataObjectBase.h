#pragma once
#include "framework/values/NestedAsset.h"

namespace tarnwick::Runtime {

// Lets code that holds a value asset of any type re-announce its value.
class DataObjectBase : public NestedAsset {
public:
    virtual void InvokeUpdate() = 0;

protected:
    // The one line a refused write to a read-only asset leaves.
    void LogReadonlyRefusal() const;
};

}  // namespace tarnwick::Runtime
