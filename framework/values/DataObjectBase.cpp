/*
 * Reports a refused write through the engine's error log, naming the asset it concerned.
 */
#include "framework/values/DataObjectBase.h"

#include "engine/services/Log.h"

namespace tarnwick::Runtime {

void DataObjectBase::LogReadonlyRefusal() const {
    engine::Log::Error(Name() + " is readonly, setting value is not allowed");
}

}  // namespace tarnwick::Runtime
