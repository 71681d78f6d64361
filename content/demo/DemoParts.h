#pragma once
#include "engine/core/Scene.h"

namespace content {

// Each room adds its piece of the demo scene; they are called in this order by the demo builder.
void AddDemoPhysics(engine::Scene& scene);
void AddDemoVisuals(engine::Scene& scene);
void AddDemoAudioAndFeedback(engine::Scene& scene);
// Previews of where the crate would fly if thrown: a line one way, pooled dots the other.
void AddDemoTrajectory(engine::Scene& scene);

}  // namespace content
