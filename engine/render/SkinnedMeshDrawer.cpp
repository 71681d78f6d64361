/*
 * Blends the shared mesh's shapes on the CPU into a private copy, on demand. Setters only record
 * weights and mark the copy dirty; MeshToDraw() does the work when a mesh is asked for, and
 * CaptureMesh() goes through it too.
 */
#include "engine/render/SkinnedMeshDrawer.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

SkinnedMeshDrawer::SkinnedMeshDrawer() : _deformed(std::make_unique<Mesh>()) {}

SkinnedMeshDrawer::~SkinnedMeshDrawer() = default;

void SkinnedMeshDrawer::SetSharedMesh(Mesh* mesh) {
    _mesh = Ref<Mesh>(mesh);
    // Weights belong to the mesh, so assigning one, even the same one again, resets them all to
    // zero.
    _weights.assign(mesh != nullptr ? static_cast<std::size_t>(mesh->BlendShapeCount()) : 0u, 0.0f);
    _dirty = true;
}

void SkinnedMeshDrawer::CheckIndex(int index) const {
    const Mesh* mesh = _mesh.Get();
    const int count = mesh != nullptr ? mesh->BlendShapeCount() : 0;
    if (index < 0 || index >= count)
        throw std::out_of_range("skinned renderer \"" + Owner().Name() + "\" has no blend shape " +
                                std::to_string(index) + " (it has " + std::to_string(count) + ")");
}

float SkinnedMeshDrawer::GetShapeWeight(int index) const {
    CheckIndex(index);
    // A shape added after assignment may have no entry yet and reads as 0.
    return static_cast<std::size_t>(index) < _weights.size() ? _weights[index] : 0.0f;
}

void SkinnedMeshDrawer::SetShapeWeight(int index, float weight) {
    CheckIndex(index);
    // Shapes added to the mesh after it was assigned get their weights on first use.
    if (_weights.size() <= static_cast<std::size_t>(index))
        _weights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    // Writing the same weight again must not cost a rebuild.
    if (_weights[index] == weight) return;
    _weights[index] = weight;
    _dirty = true;
}

bool SkinnedMeshDrawer::AnyWeight() const {
    for (float w : _weights)
        if (w != 0.0f) return true;
    return false;
}

// Needs a non-null shared mesh, which MeshToDraw() checks first. Though const, it writes the
// mutable scratch, so two threads must not ask one drawer for its mesh at once.
void SkinnedMeshDrawer::Deform() const {
    const Mesh& source = *_mesh;
    if (!_dirty && _sourceVersion == source.Version()) return;
    _dirty = false;
    if (_sourceVersion != source.Version()) {
        Mesh::CopyInto(source, *_deformed);
        _sourceVersion = source.Version();
    }
    // Weights change every frame on a breathing body: reuse the scratch and the copy's memory.
    _positions.assign(source.Positions().begin(), source.Positions().end());
    // Starting from the source's values each time keeps earlier deltas from piling up.
    _normals.assign(source.Normals().begin(), source.Normals().end());
    const std::size_t shapes = std::min(_weights.size(), std::size_t(source.BlendShapeCount()));
    for (std::size_t s = 0; s < shapes; ++s) {
        // Weight 50 gives 0.5, so a delta of 0.2 moves a vertex by 0.1.
        const float w = _weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = source.GetBlendShape(static_cast<int>(s));
        for (std::size_t v = 0; v < _positions.size(); ++v)
            _positions[v] += shape.deltaPositions[v] * w;
        // Such a shape still moves positions but leaves the normals alone.
        if (shape.deltaNormals.empty() || _normals.size() != _positions.size()) continue;
        for (std::size_t v = 0; v < _normals.size(); ++v) _normals[v] += shape.deltaNormals[v] * w;
    }
    for (auto& n : _normals) {
        const float len = glm::length(n);
        // Blended normals lose unit length; ones near zero stay as they are, avoiding a division
        // by zero.
        if (len > 1e-12f) n /= len;
    }
    _deformed->AssignPositions(_positions);
    _deformed->AssignNormals(_normals);
}

void SkinnedMeshDrawer::CaptureMesh(Mesh& out) const {
    const Mesh* drawn = MeshToDraw();
    if (drawn == nullptr) {
        out.Clear();
        return;
    }
    Mesh::CopyInto(*drawn, out);
}

const Mesh* SkinnedMeshDrawer::MeshToDraw() const {
    const Mesh* source = _mesh.Get();
    if (source == nullptr) return nullptr;
    // With all weights at zero the shared mesh itself is drawn, with no copying.
    if (!AnyWeight()) return source;
    Deform();
    return _deformed.get();
}

}  // namespace engine
