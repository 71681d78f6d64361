#include "engine/render/MeshDrawer.h"

namespace engine {

void MeshDrawer::SetLowDetailMesh(Mesh* mesh, float viewFraction) {
    _lowDetail = Ref<Mesh>(mesh);
    // A fraction that is not a number never compares below: the full mesh then draws.
    _lowDetailBelow = mesh != nullptr ? viewFraction : 0.0f;
}

const Mesh* MeshDrawer::MeshAtSize(float viewFraction) const {
    const Mesh* low = _lowDetail.Get();
    return low != nullptr && viewFraction < _lowDetailBelow ? low : _mesh.Get();
}

}  // namespace engine
