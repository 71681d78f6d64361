/*
 * Joins several placed meshes into one. VertexStarts adds up the vertex counts, and Merge uses
 * those starts to shift each piece's indices. The result is gathered in local arrays and handed to
 * `out` at the end, so a piece without a mesh throws before `out` is touched.
 */
#include "content/player/MeshMerge.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

namespace content {

// Pieces of 10 and 4 vertices give 0, 10, 14. With no pieces the result is a single 0, so back()
// always has something to read.
std::vector<int> MeshMerge::VertexStarts(std::span<const MeshPiece> pieces) {
    std::vector<int> starts;
    int total = 0;
    for (const MeshPiece& piece : pieces) {
        if (piece.mesh == nullptr) throw std::invalid_argument("a mesh piece without a mesh");
        starts.push_back(total);
        total += piece.mesh->VertexCount();
    }
    starts.push_back(total);
    return starts;
}

engine::Mesh& MeshMerge::Merge(engine::Mesh& out, std::span<const MeshPiece> pieces) {
    const std::vector<int> starts = VertexStarts(pieces);
    std::vector<engine::Vector3> positions, normals;
    std::vector<engine::Vector2> uvs;
    std::vector<std::uint32_t> indices;
    positions.reserve(static_cast<std::size_t>(starts.back()));
    normals.reserve(positions.capacity());
    uvs.reserve(positions.capacity());
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const MeshPiece& piece = pieces[p];
        const engine::Mesh& mesh = *piece.mesh;
        const auto& from = mesh.Positions();
        const auto& fromNormals = mesh.Normals();
        const auto& fromUvs = mesh.Uvs();
        for (std::size_t v = 0; v < from.size(); ++v) {
            positions.push_back(piece.rotation * (from[v] * piece.scale) + piece.offset);
            // Normals take the inverse scale, so a squashed sphere still shades as its surface.
            const engine::Vector3 n =
                v < fromNormals.size() ? fromNormals[v] : engine::Vector3(0, 1, 0);
            // No component of the scale may be zero, as the normal is divided by it.
            normals.push_back(glm::normalize(piece.rotation * (n / piece.scale)));
            const engine::Vector2 uv = v < fromUvs.size() ? fromUvs[v] : engine::Vector2(0.0f);
            uvs.push_back(
                {piece.uvRect.x + uv.x * piece.uvRect.z, piece.uvRect.y + uv.y * piece.uvRect.w});
        }
        // Source indices count from 0 within their own mesh. All sub-meshes of a piece share its
        // vertices, so one base serves them all.
        const auto base = static_cast<std::uint32_t>(starts[p]);
        for (int s = 0; s < mesh.SubMeshCount(); ++s)
            for (std::uint32_t i : mesh.Triangles(s)) indices.push_back(base + i);
    }
    // Cleared just now, after every source has been read.
    out.Clear();
    out.SetPositions(std::move(positions));
    out.SetNormals(std::move(normals));
    out.SetUvs(std::move(uvs));
    out.SetTriangles(std::move(indices));
    out.ComputeBounds();
    return out;
}

}  // namespace content
