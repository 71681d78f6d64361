#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"

namespace engine {

// What the whole scene draws with: the sky material, fog and ambient light. One set for the
// running game, as scenes share one screen.
class Atmosphere {
public:
    // Null when there is no sky (cameras then clear to their background colour).
    static Material* Skybox();
    static void SetSkybox(Material* material);

    static bool Fog();
    static void SetFog(bool enabled);
    static Color FogColor();
    static void SetFogColor(const Color& color);
    // Linear fog by the distance along the camera's view: none before the start distance, full
    // fog colour from the end distance on.
    static float FogStartDistance();
    static float FogEndDistance();
    static void SetFogDistances(float start, float end);

    static Color AmbientLight();
    static void SetAmbientLight(const Color& color);

    // Back to no sky, no fog and the default ambient light.
    static void Reset();
};

}  // namespace engine
