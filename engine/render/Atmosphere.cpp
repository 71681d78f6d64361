/*
 * Keeps one set of sky, fog and ambient values in a function-local static that is built on first
 * use, and the accessors read or write it through State(). Reset assigns a fresh Settings, so the
 * default values live only in that struct's initialisers.
 */
#include "engine/render/Atmosphere.h"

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

Material* Atmosphere::Skybox() {
    return State().skybox.Get();
}
void Atmosphere::SetSkybox(Material* material) {
    State().skybox = Ref<Material>(material);
}
bool Atmosphere::Fog() {
    return State().fog;
}
void Atmosphere::SetFog(bool enabled) {
    State().fog = enabled;
}
Color Atmosphere::FogColor() {
    return State().fogColor;
}
void Atmosphere::SetFogColor(const Color& color) {
    State().fogColor = color;
}
float Atmosphere::FogStartDistance() {
    return State().fogStart;
}
float Atmosphere::FogEndDistance() {
    return State().fogEnd;
}
// The start is stored first because the end is clamped against it: (20, 5) becomes 20 and 20.001,
// which keeps the fog range from turning backwards.
void Atmosphere::SetFogDistances(float start, float end) {
    State().fogStart = std::max(0.0f, start);
    State().fogEnd = std::max(State().fogStart + 0.001f, end);
}
Color Atmosphere::AmbientLight() {
    return State().ambient;
}
void Atmosphere::SetAmbientLight(const Color& color) {
    State().ambient = color;
}
void Atmosphere::Reset() {
    State() = Settings{};
}

}  // namespace engine
