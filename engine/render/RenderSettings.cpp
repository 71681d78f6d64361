/*
 * Holds one process-wide set of skybox, fog and ambient values. The accessors all go through
 * State(), whose static is built with the defaults on first use, so settings can be read before
 * anything has set them.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

namespace {
struct Settings {
    Ref<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 12.0f;
    float fogEnd = 60.0f;
    Color ambient{0.42f, 0.42f, 0.46f, 1.0f};
};

Settings& State() {
    static Settings settings;
    return settings;
}
}  // namespace

Material* RenderSettings::Skybox() {
    return State().skybox.Get();
}
void RenderSettings::SetSkybox(Material* material) {
    State().skybox = Ref<Material>(material);
}
bool RenderSettings::Fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool enabled) {
    State().fog = enabled;
}
Color RenderSettings::FogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    State().fogColor = color;
}
float RenderSettings::FogStartDistance() {
    return State().fogStart;
}
float RenderSettings::FogEndDistance() {
    return State().fogEnd;
}
// The start is fixed first because the end is measured against the stored value: (20, 5) stores 20
// and 20.001, which keeps the fog range from collapsing to zero width.
void RenderSettings::SetFogDistances(float start, float end) {
    State().fogStart = std::max(0.0f, start);
    State().fogEnd = std::max(State().fogStart + 0.001f, end);
}
Color RenderSettings::AmbientLight() {
    return State().ambient;
}
void RenderSettings::SetAmbientLight(const Color& color) {
    State().ambient = color;
}
void RenderSettings::Reset() {
    // Assigning a fresh Settings also releases the skybox reference.
    State() = Settings{};
}

}  // namespace engine
