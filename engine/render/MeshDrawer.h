#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws a shared mesh at its object's placement.
class MeshDrawer final : public Renderer {
public:
    Mesh* GetMesh() const { return _mesh.Get(); }
    void SetMesh(Mesh* mesh) { _mesh = Ref<Mesh>(mesh); }
    const Mesh* MeshToDraw() const override { return _mesh.Get(); }

private:
    Ref<Mesh> _mesh;
};

}  // namespace engine
