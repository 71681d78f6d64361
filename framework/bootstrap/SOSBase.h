#pragma once
#include "engine/core/Asset.h"

namespace tarnwick::Runtime::Singletons {

// An asset singleton: a data asset that an initializer brings to life, steps once per frame and
// tears down. Concrete singletons derive from SOSingleton<T>.
class SOSBase : public engine::Asset {
public:
    // True when this call brought the singleton to life.
    virtual bool Initialize() = 0;
    // Once in every frame step while an initializer that lists this asset lives.
    virtual void Tick() {}
    // True when this call tore the live singleton down.
    virtual bool Destruct() = 0;
};

}  // namespace tarnwick::Runtime::Singletons
