#pragma once
#include "framework/values/EventObjectBase.h"
#include "framework/values/NestedAssetParent.h"

namespace tarnwick::Runtime {

// Groups event assets for authoring.
class EventObjectContainer : public NestedAssetRoot<EventObjectBase> {};

}  // namespace tarnwick::Runtime
