#pragma once
#include <span>

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace content {

// One piece of a merged mesh: a source mesh placed by scale, then rotation, then offset, with its
// texture coordinates squeezed into `uvRect` (x, y the lower corner, z, w the size) so that each
// piece can take its own part of one picture.
struct MeshPiece {
    const engine::Mesh* mesh = nullptr;
    engine::Vector3 offset{0.0f};
    engine::Vector3 scale{1.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// Low-poly figures are drawn as one mesh each, so that a crowd of them is one batch.
class MeshMerge {
public:
    // Fills `out` (replacing what it held) with every piece, in order, in one sub-mesh. Piece i's
    // vertices follow those of the pieces before it. Throws std::invalid_argument for a piece
    // without a mesh.
    static engine::Mesh& Merge(engine::Mesh& out, std::span<const MeshPiece> pieces);
    // The index of the first vertex of each piece in a merge of `pieces`, and the total last.
    static std::vector<int> VertexStarts(std::span<const MeshPiece> pieces);
};

}  // namespace content
