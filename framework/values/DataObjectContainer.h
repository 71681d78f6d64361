#pragma once
#include "framework/values/DataObjectBase.h"
#include "framework/values/NestedAssetParent.h"

namespace tarnwick::Runtime {

// Groups value assets for authoring.
class DataObjectContainer : public NestedAssetRoot<DataObjectBase> {};

}  // namespace tarnwick::Runtime
