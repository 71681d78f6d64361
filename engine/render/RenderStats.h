#pragma once

namespace engine {

// What the last frame cost the GPU side: draw calls issued and what they drew.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int particles = 0;
};

}  // namespace engine
