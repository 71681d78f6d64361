#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws a shared mesh at its object's placement, and a lighter one where it is too small on
// screen for the difference to show.
class MeshDrawer final : public Renderer {
public:
    Mesh* GetMesh() const { return _mesh.Get(); }
    void SetMesh(Mesh* mesh) { _mesh = Ref<Mesh>(mesh); }
    const Mesh* MeshToDraw() const override { return _mesh.Get(); }

    // Drawn instead of the mesh wherever the drawer's bounds (the full mesh's) span less than
    // `viewFraction` of the view's height: a figure a few pixels tall shows none of the
    // triangles a close one needs, and a software rasteriser pays for every one of them. Null
    // draws the full mesh at every size.
    void SetLowDetailMesh(Mesh* mesh, float viewFraction);
    Mesh* GetLowDetailMesh() const { return _lowDetail.Get(); }
    float LowDetailBelow() const { return _lowDetailBelow; }
    const Mesh* MeshAtSize(float viewFraction) const override;

private:
    Ref<Mesh> _mesh;
    Ref<Mesh> _lowDetail;
    float _lowDetailBelow = 0.0f;
};

}  // namespace engine
