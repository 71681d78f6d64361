#include "engine/render/internal/GlShaderSources.h"

namespace engine {

namespace {

// Mesh instances carry their placement and colour per instance (attributes 4..8).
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
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_viewProj * world;
}
)";

const char* kFog = R"(
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fog;
vec3 ApplyFog(vec3 color, vec3 worldPos) {
    if (u_fog.x < 0.5) return color;
    float d = distance(u_cameraPos, worldPos);
    float f = clamp((u_fog.z - d) / max(u_fog.z - u_fog.y, 0.001), 0.0, 1.0);
    return mix(u_fogColor, color, f);
}
)";

const char* kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _EmissionColor;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = texture(_MainTex, v_uv) * v_color;
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    vec3 color = albedo.rgb * (u_ambient + u_lightColor * diffuse) + _EmissionColor.rgb;
    vec3 toEye = normalize(u_cameraPos - v_worldPos);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), max(_RimPower, 0.01));
    color += _RimColor.rgb * _RimColor.a * rim;
    o_color = vec4(ApplyFog(color, v_worldPos), albedo.a);
}
)";

const char* kUnlitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color;
    o_color = vec4(ApplyFog(c.rgb, v_worldPos), c.a);
}
)";

// One triangle that covers the screen at the far plane.
const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec4 _Top;
uniform vec4 _Bottom;
uniform float _Spread;
void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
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
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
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
    o_color = texture(_MainTex, v_uv) * v_color * _Color;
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
            return {kMeshVertex, kLitFragment, kFog};
        case GlProgramKind::Unlit:
            return {kMeshVertex, kUnlitFragment, kFog};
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

}  // namespace engine
