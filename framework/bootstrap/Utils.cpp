/*
 * Static shortcuts to engine services; the reload looks up the active scene's name at the moment
 * of the call.
 */
#include "framework/bootstrap/Utils.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace tarnwick::Runtime {

engine::Vector2 Utils::ScreenResolution() {
    return engine::Screen::Size();
}

void Utils::ReloadScene() {
    engine::Scenes& scenes = engine::Runtime::Current().GetScenes();
    scenes.Load(scenes.ActiveScene().Name(), engine::SceneLoadMode::Single);
}

}  // namespace tarnwick::Runtime
