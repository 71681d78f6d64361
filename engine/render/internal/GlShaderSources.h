#pragma once

namespace engine {

// The GPU programs the GL renderer compiles. Sources have no version line: the renderer puts
// the one that fits its context first (GLSL ES 3.00 or GLSL 3.30).
enum class GlProgramKind { Lit, Unlit, Sky, Particles, Stream, Overlay, Count };

struct GlShaderSource {
    const char* vertex;
    const char* fragment;
    // Helpers the fragment source calls (fog), put before it; empty when it needs none.
    const char* fragmentHelpers = "";
};

GlShaderSource ShaderSourceFor(GlProgramKind kind);

}  // namespace engine
