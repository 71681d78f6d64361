#pragma once
#include <string>

namespace engine {

// The GPU programs the GL renderer compiles. Sources have no version line: the renderer puts
// the one that fits its context first (GLSL ES 3.00 or GLSL 3.30), then the defines of the
// program's kind and features.
enum class GlProgramKind { Lit, Unlit, Sky, Particles, Stream, Overlay, Count };

// Optional parts of the mesh programs (Lit, Unlit), as bits; other kinds ignore them.
enum GlProgramFeature : unsigned {
    kGlTextured = 1u,  // multiplies in _MainTex: without it the program samples nothing
    kGlTwoSided = 2u,  // lights a back face as a side of its own (lit faces drawn without culling)
};
inline constexpr unsigned kGlFeatureSets = 4;

struct GlShaderSource {
    const char* vertex;
    const char* fragment;
};

GlShaderSource ShaderSourceFor(GlProgramKind kind);
// "#define" lines for the kind and the features it uses.
std::string ShaderDefines(GlProgramKind kind, unsigned features);

}  // namespace engine
