#include "framework/bootstrap/Utils.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace tarnwick::Runtime {

void Utils::ReloadScene() {
    engine::Scenes& scenes = engine::Runtime::Current().GetScenes();
    scenes.Load(scenes.ActiveScene().Name(), engine::LoadSceneMode::Single);
}

}  // namespace tarnwick::Runtime
