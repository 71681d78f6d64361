#include "engine/render/internal/GlShaderSources.h"

namespace engine {

namespace {

// Mesh instances carry their placement and colour per instance (attributes 4..8). Light, glow and
// rim are worked out per vertex: the meshes are low-poly and small on screen, and a software
// rasteriser spends its time per pixel. What a pixel needs arrives ready: its colour before the
// texture (the light times the base colour, alpha the base alpha) and, for textured programs,
// what is added after it (glow and rim). Faces that may show their back get both sides (LIT with
// TWO_SIDED); the pixel picks by the side it sees. Fog goes by the distance along the view, a
// linear function of the position, so its value at the corners is exact across a triangle
// however long it is (a pillar spans the whole tower); only the clamp is left to the pixel.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
// How clear of fog a point is, before clamping: dot(u_fogPlane, (position, 1)).
uniform vec4 u_fogPlane;
out vec4 v_front;
out float v_clear;
#ifdef TEXTURED
out vec2 v_uv;
out vec3 v_frontAdd;
#endif
#ifdef TWO_SIDED
out vec4 v_back;
#ifdef TEXTURED
out vec3 v_backAdd;
#endif
#endif
#ifdef LIT
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 _EmissionColor;
vec3 Light(vec3 n) {
    return u_ambient + u_lightColor * max(dot(n, -u_lightDir), 0.0);
}
#ifdef RIM
uniform vec4 _RimColor;
uniform float _RimPower;
vec3 Glow(vec3 n, vec3 toEye) {
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), max(_RimPower, 0.01));
    return _EmissionColor.rgb + _RimColor.rgb * _RimColor.a * rim;
}
#else
vec3 Glow(vec3 n, vec3 toEye) {
    return _EmissionColor.rgb;
}
#endif
#endif
// The normal matrix up to a positive scale (the cofactors of the placement, turned to face out
// when the placement mirrors): the normal is normalised anyway, and no inverse is needed.
vec3 WorldNormal(mat3 m, vec3 n) {
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float side = dot(m[0], cofactors[0]) < 0.0 ? -1.0 : 1.0;
    return normalize(cofactors * n * side);
}
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec4 base = a_color * i_color;
    v_clear = dot(u_fogPlane, world);
#ifdef LIT
    vec3 n = WorldNormal(mat3(model), a_normal);
#ifdef RIM
    vec3 toEye = u_cameraPos - world.xyz;
    toEye /= max(length(toEye), 1e-6);
#else
    vec3 toEye = vec3(0.0);
#endif
    vec3 frontMul = base.rgb * Light(n), frontAdd = Glow(n, toEye);
#ifdef TWO_SIDED
    vec3 backMul = base.rgb * Light(-n), backAdd = Glow(-n, toEye);
#endif
#else
    vec3 frontMul = base.rgb, frontAdd = vec3(0.0), backMul = base.rgb, backAdd = vec3(0.0);
#endif
#ifdef TEXTURED
    v_uv = a_uv;
    v_front = vec4(frontMul, base.a);
    v_frontAdd = frontAdd;
#ifdef TWO_SIDED
    v_back = vec4(backMul, base.a);
    v_backAdd = backAdd;
#endif
#else
    v_front = vec4(frontMul + frontAdd, base.a);
#ifdef TWO_SIDED
    v_back = vec4(backMul + backAdd, base.a);
#endif
#endif
    gl_Position = u_viewProj * world;
}
)";

const char* kMeshFragment = R"(
in vec4 v_front;
in float v_clear;
#ifdef TEXTURED
in vec2 v_uv;
in vec3 v_frontAdd;
uniform sampler2D _MainTex;
#endif
#ifdef TWO_SIDED
in vec4 v_back;
#ifdef TEXTURED
in vec3 v_backAdd;
#endif
#endif
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
#ifdef TWO_SIDED
    vec4 c = gl_FrontFacing ? v_front : v_back;
#else
    vec4 c = v_front;
#endif
#ifdef TEXTURED
    vec4 t = texture(_MainTex, v_uv);
#ifdef TWO_SIDED
    vec3 add = gl_FrontFacing ? v_frontAdd : v_backAdd;
#else
    vec3 add = v_frontAdd;
#endif
    c = vec4(t.rgb * c.rgb + add, t.a * c.a);
#endif
    o_color = vec4(mix(u_fogColor, c.rgb, clamp(v_clear, 0.0, 1.0)), c.a);
}
)";

// Rectangles of the view at the far plane (clip coordinates), where the gradient shows. The way
// from the eye to a point of the far plane varies linearly across the screen, so the corners carry
// it and a pixel only normalises.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
out vec3 v_direction;
void main() {
    vec2 p = a_position.xy;
    vec4 far = u_invViewProj * vec4(p, 1.0, 1.0);
    v_direction = far.xyz / far.w - u_cameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 v_direction;
out vec4 o_color;
uniform vec4 _Top;
uniform vec4 _Bottom;
uniform float _Spread;
void main() {
    vec3 dir = normalize(v_direction);
    float t = clamp(dir.y * _Spread + 0.5, 0.0, 1.0);
    o_color = vec4(mix(_Bottom.rgb, _Top.rgb, t), 1.0);
}
)";

const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 p = i_positionSize.xyz +
             (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * i_positionSize.w;
    v_uv = a_corner + 0.5;
    v_color = i_color;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// Soft round particles: the picture (white by default) fades out toward the quad's rim.
const char* kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    float d = length(v_uv - 0.5) * 2.0;
    float mask = 1.0 - smoothstep(0.55, 1.0, d);
#ifdef TEXTURED
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
#else
    vec4 c = v_color * _Color;
#endif
    o_color = vec4(c.rgb, c.a * mask);
}
)";

const char* kStreamVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* kStreamFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
#ifdef TEXTURED
    o_color = texture(_MainTex, v_uv) * v_color * _Color;
#else
    o_color = v_color * _Color;
#endif
}
)";

const char* kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace

GlShaderSource ShaderSourceFor(GlProgramKind kind) {
    switch (kind) {
        case GlProgramKind::Lit:
        case GlProgramKind::Unlit:
            return {kMeshVertex, kMeshFragment};
        case GlProgramKind::Sky:
            return {kSkyVertex, kSkyFragment};
        case GlProgramKind::Particles:
            return {kParticleVertex, kParticleFragment};
        case GlProgramKind::Stream:
            return {kStreamVertex, kStreamFragment};
        case GlProgramKind::Overlay:
        case GlProgramKind::Count:
            break;
    }
    return {kOverlayVertex, kOverlayFragment};
}

std::string ShaderDefines(GlProgramKind kind, unsigned features) {
    if (kind == GlProgramKind::Sky || kind == GlProgramKind::Overlay) return {};
    std::string defines;
    if (kind == GlProgramKind::Lit) defines += "#define LIT\n";
    if ((features & kGlTextured) != 0) defines += "#define TEXTURED\n";
    // Unlit faces look the same from both sides.
    if (kind == GlProgramKind::Lit && (features & kGlTwoSided) != 0)
        defines += "#define TWO_SIDED\n";
    if (kind == GlProgramKind::Lit && (features & kGlRim) != 0) defines += "#define RIM\n";
    return defines;
}

}  // namespace engine
