/*
 * Registers the builder of the demo scene. The spinner comes first and the physics second because
 * the visuals look up both by name, and the trajectory needs the crate too.
 */
#include "content/demo/DemoScene.h"

#include "content/demo/DemoParts.h"
#include "content/demo/Spinner.h"
#include "engine/core/SceneObject.h"

namespace content {

void RegisterDemoScene(engine::Scenes& scenes) {
    scenes.Register("demo", [](engine::Scene& scene) {
        auto& spinner = engine::SceneObject::Create("spinner").Attach<Spinner>();
        spinner.degreesPerSecond = 45.0f;
        AddDemoPhysics(scene);
        AddDemoVisuals(scene);
        AddDemoAudioAndFeedback(scene);
        AddDemoTrajectory(scene);
    });
}

}  // namespace content
