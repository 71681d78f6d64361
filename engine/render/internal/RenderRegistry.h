#pragma once
#include "engine/render/SlotList.h"

namespace engine {

class Renderer;
class Camera;
class Light;
class ParticleSystem;
class LineDrawer;
class WorldLabel;
class OverlayProvider;

// Everything that draws, kept in flat lists by the components themselves (they join when they
// are enabled and leave when they are disabled), so a frame never walks the hierarchy.
class RenderRegistry {
public:
    static RenderRegistry& Get();

    SlotList<Renderer> renderers;
    SlotList<Camera> cameras;
    SlotList<Light> lights;
    SlotList<ParticleSystem> particleSystems;
    SlotList<LineDrawer> lines;
    SlotList<WorldLabel> texts;
    SlotList<OverlayProvider> overlays;
};

}  // namespace engine
