#pragma once
#include <string>

namespace engine {

// The GPU programs the GL renderer compiles. Sources have no version line: the renderer puts
// the one that fits its context first (GLSL ES 3.00 or GLSL 3.30), then the defines of the
// program's kind and features.
enum class GlProgramKind { Lit, Unlit, Sky, Particles, Stream, Overlay, Count };

// Optional parts of a program, as bits; a kind ignores those it has no use for.
enum GlProgramFeature : unsigned {
    // Multiplies in _MainTex: without it the program samples nothing (Lit, Unlit, Particles,
    // Stream).
    kGlTextured = 1u,
    // Lights a back face as a side of its own (Lit, for faces drawn without culling).
    kGlTwoSided = 2u,
    // Adds the rim colour toward the outline (Lit); without it the rim costs nothing.
    kGlRim = 4u,
};
inline constexpr unsigned kGlFeatureSets = 8;

struct GlShaderSource {
    const char* vertex;
    const char* fragment;
};

GlShaderSource ShaderSourceFor(GlProgramKind kind);
// "#define" lines for the kind and the features it uses.
std::string ShaderDefines(GlProgramKind kind, unsigned features);

}  // namespace engine
