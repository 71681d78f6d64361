#pragma once
#include "engine/core/Component.h"

namespace tarnwick::Runtime::GameData::Saving {

// Marks a scene object whose saves get their GUIDs from authoring tools; it does nothing at run
// time.
class MonoGUIDGenerator final : public engine::Component {};

}  // namespace tarnwick::Runtime::GameData::Saving
