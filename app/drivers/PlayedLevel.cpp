/*
 * The active scene is tried first and the scene found by name second, and both must pass the same
 * test for a rotator.
 */
#include "app/drivers/PlayedLevel.h"

#include "content/level/LevelScene.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelRotator.h"

namespace tower {

namespace {
// Asks only the root objects, so a level's rotator is expected on one of them.
bool HoldsALevel(const engine::Scene& scene) {
    for (engine::SceneObject* root : scene.RootObjects())
        if (root->FindComponent<game::LevelRotator>() != nullptr) return true;
    return false;
}
}  // namespace

engine::Scene* PlayedLevel::Find(engine::Runtime& runtime) {
    engine::Scenes& scenes = runtime.GetScenes();
    engine::Scene& active = scenes.ActiveScene();
    if (HoldsALevel(active)) return &active;
    engine::Scene* standalone = scenes.FindScene(content::kLevelScene);
    return standalone != nullptr && HoldsALevel(*standalone) ? standalone : nullptr;
}

}  // namespace tower
