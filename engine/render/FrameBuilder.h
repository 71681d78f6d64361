#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Renderer;
class ParticleSystem;
class LineDrawer;
class WorldLabel;
class OverlayProvider;

// Turns what the render registry holds into a frame's draw list, on the CPU and without GL:
// cameras in depth order; renderers, world text and particles culled against each camera's view;
// repeated mesh+material pairs grouped into one instanced batch; opaque batches and their
// instances sorted near to far (what is in front hides the rest before it is shaded), blended
// ones far to near; the parts of the sky that are not one flat colour; particles, lines and world
// text streamed per material; then the screen overlays. Scratch lists keep their capacity, so
// building the same scene again allocates nothing.
class FrameBuilder {
public:
    void Build(DrawList& out);

private:
    struct Item {
        int queue;
        int program;
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        const void* unique;  // breaks instancing: renderer-specific values or instancing off
        const PropertySet* overrides;
        float
            depth;  // along the view: of the nearest corner when opaque, of the centre when blended
        const Renderer* renderer;
        Vector4 color;
    };

    void FillPass(const Camera& camera, CameraPass& pass);
    void CollectSky(CameraPass& pass, DrawList& out);
    void CollectMeshes(const Camera& camera, CameraPass& pass, DrawList& out);
    void CollectParticles(const Camera& camera, CameraPass& pass, DrawList& out);
    void CollectLines(const Camera& camera, CameraPass& pass, DrawList& out);
    void CollectTexts(const Camera& camera, CameraPass& pass, DrawList& out);
    void CollectOverlays(DrawList& out);
    void EmitBatches(std::vector<MeshBatch>& batches, DrawList& out, std::size_t begin,
                     std::size_t end);

    std::vector<const Camera*> _cameras;
    std::vector<Item> _items;
    std::vector<const ParticleSystem*> _systems;
    std::vector<const LineDrawer*> _lines;
    std::vector<const WorldLabel*> _texts;
    std::vector<std::pair<std::uint64_t, OverlayProvider*>> _overlays;
    std::vector<Rect> _skyRects;
    Vector4 _planes[6];
};

}  // namespace engine
