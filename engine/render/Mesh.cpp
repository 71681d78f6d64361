/*
 * Holds vertex arrays, index lists and blend shapes, and keeps bounds and version in step with
 * them. Positions come first: SetTriangles and AddBlendShape check their input against the current
 * vertex count, and ComputeNormals reads both positions and triangles. Setters that check do so
 * before they store, so a throw leaves the mesh and its version as they were.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace engine {

void Mesh::CopyInto(const Mesh& from, Mesh& to) {
    to._positions = from._positions;
    to._normals = from._normals;
    to._uvs = from._uvs;
    to._colors = from._colors;
    to._subMeshes = from._subMeshes;
    to._blendShapes = from._blendShapes;
    to._bounds = from._bounds;
    // The target counts on from its own version. Taking over the source's number could repeat one
    // the target already had, and the change would go unnoticed.
    ++to._version;
}

void Mesh::SetPositions(std::vector<Vector3> positions) {
    // Read before the move, which leaves the argument without a dependable size.
    const std::size_t n = positions.size();
    _positions = std::move(positions);
    if (_normals.size() != n) _normals.clear();
    if (_uvs.size() != n) _uvs.clear();
    if (_colors.size() != n) _colors.clear();
    ComputeBounds();
    ++_version;
}

void Mesh::AssignPositions(std::span<const Vector3> positions) {
    const std::size_t n = positions.size();
    // Unlike SetPositions, which takes over the caller's buffer, this reuses the present capacity
    // and allocates only when the new count exceeds it.
    _positions.assign(positions.begin(), positions.end());
    if (_normals.size() != n) _normals.clear();
    if (_uvs.size() != n) _uvs.clear();
    if (_colors.size() != n) _colors.clear();
    ComputeBounds();
    ++_version;
}

void Mesh::AssignNormals(std::span<const Vector3> normals) {
    _normals.assign(normals.begin(), normals.end());
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    _uvs = std::move(uvs);
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    ++_version;
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) throw std::invalid_argument("a mesh has at least one sub-mesh");
    _subMeshes.resize(static_cast<std::size_t>(count));
    ++_version;
}

void Mesh::CheckIndices(const std::vector<std::uint32_t>& indices) const {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("triangle indices come in threes, got " +
                                    std::to_string(indices.size()));
    // With four vertices the highest valid index is 3; index 4 throws. An empty list passes, which
    // is how a sub-mesh is emptied.
    for (std::uint32_t i : indices)
        if (i >= _positions.size())
            throw std::invalid_argument("triangle index " + std::to_string(i) +
                                        " is past the last vertex");
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw std::out_of_range("no sub-mesh " + std::to_string(subMesh));
    CheckIndices(indices);
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    ++_version;
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
    // A negative number becomes a huge unsigned one, so at() throws std::out_of_range for it as
    // well as for one past the end.
    return _subMeshes.at(static_cast<std::size_t>(subMesh));
}

int Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& s : _subMeshes) n += s.size();
    return static_cast<int>(n / 3);
}

int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                        std::vector<Vector3> deltaNormals) {
    // Empty normal deltas are accepted as they are; position deltas have no such exception unless
    // the mesh itself has no vertices.
    if (deltaPositions.size() != _positions.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != _positions.size()))
        throw std::invalid_argument("blend shape \"" + name + "\" needs one delta per vertex");
    _blendShapes.push_back({std::move(name), std::move(deltaPositions), std::move(deltaNormals)});
    ++_version;
    return BlendShapeCount() - 1;
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    // Names need not be unique; the first shape added under a name is the one found.
    for (std::size_t i = 0; i < _blendShapes.size(); ++i)
        if (_blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

void Mesh::ComputeNormals() {
    std::vector<Vector3> normals(_positions.size(), Vector3(0.0f));
    for (const auto& tris : _subMeshes)
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vector3& a = _positions[tris[t]];
            const Vector3& b = _positions[tris[t + 1]];
            const Vector3& c = _positions[tris[t + 2]];
            // The cross product is twice as long as the triangle's area, so adding it unnormalised
            // gives large faces more weight. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1):
            // length 1 for area 0.5.
            const Vector3 n = glm::cross(b - a, c - a);
            normals[tris[t]] += n;
            normals[tris[t + 1]] += n;
            normals[tris[t + 2]] += n;
        }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose faces cancel out, has a sum near zero; it gets
        // straight up instead of a division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    _normals = std::move(normals);
    ++_version;
}

void Mesh::ComputeBounds() {
    if (_positions.empty()) {
        _bounds = {};
        return;
    }
    // Starts from a real vertex: starting from zero would stretch the box to the origin for a mesh
    // that lies away from it.
    Vector3 lo = _positions[0], hi = _positions[0];
    for (const auto& p : _positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    _positions.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    // One empty sub-mesh remains, so SetTriangles with its default slot works straight after a
    // clear.
    _subMeshes.assign(1, {});
    _blendShapes.clear();
    _bounds = {};
    ++_version;
}

}  // namespace engine
