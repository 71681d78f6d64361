#pragma once
#include "engine/core/Scenes.h"

namespace content {

// Registers the "demo" scene: a small showcase of every engine room.
void RegisterDemoScene(engine::Scenes& scenes);

}  // namespace content
