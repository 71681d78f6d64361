#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Types.h"
#include "engine/render/Bounds.h"

namespace engine {

// Offsets that a blend shape adds to every vertex at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;
    std::vector<Vector3> deltaNormals;  // empty: normals do not change
};

// Triangles over shared vertices, split into sub-meshes (one per material slot). Front faces wind
// counter-clockwise about their outward normal. Every change bumps Version(), which tells the
// renderer to upload the mesh again.
class Mesh final : public Asset {
public:
    Mesh() = default;
    // Copies the geometry and blend shapes of another mesh.
    static void CopyInto(const Mesh& from, Mesh& to);

    int VertexCount() const { return static_cast<int>(_positions.size()); }
    const std::vector<Vector3>& Positions() const { return _positions; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& Uvs() const { return _uvs; }
    const std::vector<Color>& Colors() const { return _colors; }
    // Normals, uvs and colours must be empty or as long as the positions when the mesh is drawn;
    // SetPositions with a new count clears the ones that no longer fit.
    void SetPositions(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetUvs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    // Copies into the storage the mesh has, so a mesh rewritten every frame keeps its memory.
    void AssignPositions(std::span<const Vector3> positions);
    void AssignNormals(std::span<const Vector3> normals);

    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    // Indices of sub-mesh `subMesh`, three per triangle. An index past the vertices or a count
    // that is not a multiple of three throws std::invalid_argument.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& Triangles(int subMesh = 0) const;
    int TriangleCount() const;

    int BlendShapeCount() const { return static_cast<int>(_blendShapes.size()); }
    // Deltas must match the vertex count; a wrong count throws std::invalid_argument.
    int AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                      std::vector<Vector3> deltaNormals = {});
    const BlendShape& GetBlendShape(int index) const { return _blendShapes.at(index); }
    // -1 when there is none of that name.
    int GetBlendShapeIndex(std::string_view name) const;

    // Smooth normals from the triangles, each face weighted by its area.
    void ComputeNormals();
    void ComputeBounds();
    const Bounds& LocalBounds() const { return _bounds; }

    void Clear();
    std::uint64_t Version() const { return _version; }

private:
    void CheckIndices(const std::vector<std::uint32_t>& indices) const;

    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::vector<std::uint32_t>> _subMeshes{1};
    std::vector<BlendShape> _blendShapes;
    Bounds _bounds;
    std::uint64_t _version = 1;
};

}  // namespace engine
