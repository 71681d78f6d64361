#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a shared mesh bent by its blend shapes: each shape adds its deltas scaled by its weight
// (0 none, 100 full; weights beyond either end extrapolate). The deformed copy is rebuilt only
// when a weight or the shared mesh changed.
class SkinnedMeshDrawer final : public Renderer {
public:
    SkinnedMeshDrawer();
    ~SkinnedMeshDrawer() override;

    Mesh* SharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Mesh* mesh);

    // `index` must name a blend shape of the shared mesh (std::out_of_range otherwise).
    float GetShapeWeight(int index) const;
    void SetShapeWeight(int index, float weight);

    // Writes the mesh as it is drawn now into `out`.
    void CaptureMesh(Mesh& out) const;
    const Mesh* MeshToDraw() const override;

private:
    void CheckIndex(int index) const;
    bool AnyWeight() const;
    void Deform() const;

    Ref<Mesh> _mesh;
    std::vector<float> _weights;
    std::unique_ptr<Mesh> _deformed;
    mutable std::vector<Vector3> _positions;
    mutable std::vector<Vector3> _normals;
    mutable bool _dirty = true;
    mutable std::uint64_t _sourceVersion = 0;
};

}  // namespace engine
