/*
 * Builds the level scene for one seed and level number and steps frames until the level reports
 * that it is generated, so that tests can look at a finished tower. The constructor does all of
 * this. Afterwards tests read the captured log, the summary lines picked out of it, and the
 * components found under the generator's root or across the scene.
 */
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// One run of the level scene until the tower is complete, with physics and nothing drawn.
#include "content/level/LevelScene.h"
#include "content/shared/LevelValues.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/services/Log.h"
#include "game/level/LevelGenerator.h"

namespace content::testing {

struct LevelRun {
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::ScopedLogCapture log;
    std::vector<std::string> summaries;

    explicit LevelRun(std::int32_t seed, std::int32_t level = 1) {
        engine::Atmosphere::Reset();
        runtime.AddSystem(physics);
        content::RegisterLevelScenes(runtime.GetScenes(), seed);
        // Set before the scene loads, so the number is in place when the tower is built.
        content::LevelValues::Get().levelNumber->SetValue(level);
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(content::kLevelScene);
        // The wait ends after 120 frames without an error, so a test that needs a whole tower
        // checks Generated() itself.
        for (int frame = 0; frame < 120 && !Generated(); ++frame) runtime.RunFrames(1);
        for (const std::string& line : log->Texts(engine::LogLevel::Info))
            if (line.rfind("Multipliers: ", 0) == 0) summaries.push_back(line);
    }
    // physics is declared after runtime and so destroyed before it; it has to leave the runtime
    // first.
    ~LevelRun() { runtime.RemoveSystem(physics); }

    bool Generated() const { return content::LevelValues::Get().levelGenerated->Value(); }
    engine::SceneObject& Generator() {
        engine::Scene* scene = runtime.GetScenes().FindScene(content::kLevelScene);
        for (engine::SceneObject* root : scene->RootObjects())
            if (root->FindComponent<game::LevelGenerator>() != nullptr) return *root;
        throw std::runtime_error("no generator in the level scene");
    }
    // Looks under the generator's root only, and without the flag that makes InScene include
    // inactive objects.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        Generator().FindComponentsInSubtree(found);
        return found;
    }
    // Every T in the level scene, inactive ones too, root by root.
    template <class T>
    std::vector<T*> InScene() {
        std::vector<T*> found;
        engine::Scene* scene = runtime.GetScenes().FindScene(content::kLevelScene);
        for (engine::SceneObject* root : scene->RootObjects()) {
            std::vector<T*> more;
            root->FindComponentsInSubtree(more, true);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }
};

}  // namespace content::testing
