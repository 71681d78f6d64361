/*
 * Merges two copies of a quad into one mesh and compares the second copy, vertex by vertex, with
 * the transform worked out by hand. It also checks that triangle indices and start offsets follow
 * the order of the pieces, and that a piece with no mesh is refused with an exception.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "content/player/MeshMerge.h"
#include "engine/render/MeshShapes.h"

namespace {

using content::MeshMerge;
using content::MeshPiece;
using engine::Vector3;

TEST(MeshMerge, PlacesEachPieceAndKeepsItsTrianglesOnItsOwnVertices) {
    engine::Mesh quad;
    engine::MeshShapes::Quad(quad, 1.0f, 1.0f);
    ASSERT_EQ(quad.VertexCount(), 4);
    // The first piece is left unchanged as a baseline. The second differs in position, scale,
    // rotation and texture rectangle, so that leaving out one of these steps shows in the result.
    const std::array<MeshPiece, 2> pieces{{
        {&quad, {0, 0, 0}, Vector3(1.0f), {1, 0, 0, 0}, {0, 0, 1, 1}},
        {&quad, {5, 1, 0}, {2, 3, 1}, engine::YawDegrees(180.0f), {0.5f, 0.5f, 0.5f, 0.25f}},
    }};
    engine::Mesh out;
    MeshMerge::Merge(out, pieces);
    // There is one entry more than there are pieces: the last one, 8, is the total vertex count.
    EXPECT_EQ(MeshMerge::VertexStarts(pieces), (std::vector<int>{0, 4, 8}));
    ASSERT_EQ(out.VertexCount(), 8);
    EXPECT_EQ(out.TriangleCount(), 4);
    // A quad has two triangles and so six indices. The second piece's six come after the first's
    // and must be shifted by the four vertices before them.
    for (int i = 0; i < 6; ++i) {
        EXPECT_LT(out.Triangles()[i], 4u);
        EXPECT_GE(out.Triangles()[6 + i], 4u);
    }
    for (int v = 0; v < 4; ++v) {
        // For example, a source x of 0.5 lands at 5 - 2 * 0.5 = 4, since the half turn flips the
        // sign of both x and z.
        const Vector3 from = quad.Positions()[v];
        // Scaled (2, 3, 1), turned half round about y, then moved to (5, 1, 0).
        const Vector3 expected(5.0f - 2.0f * from.x, 1.0f + 3.0f * from.y, -from.z);
        EXPECT_NEAR(out.Positions()[4 + v].x, expected.x, 1e-5f);
        EXPECT_NEAR(out.Positions()[4 + v].y, expected.y, 1e-5f);
        EXPECT_NEAR(out.Positions()[4 + v].z, expected.z, 1e-5f);
        // The quad faces −z; turned, it faces +z.
        EXPECT_NEAR(out.Normals()[4 + v].z, 1.0f, 1e-5f);
        const engine::Vector2 uv = quad.Uvs()[v];
        // The rectangle is an offset followed by a size: a source corner at (1, 1) lands at (1.0,
        // 0.75).
        EXPECT_FLOAT_EQ(out.Uvs()[4 + v].x, 0.5f + 0.5f * uv.x);
        EXPECT_FLOAT_EQ(out.Uvs()[4 + v].y, 0.5f + 0.25f * uv.y);
    }
}

TEST(MeshMerge, APieceWithoutAMeshIsRefused) {
    const std::array<MeshPiece, 1> pieces{{MeshPiece{}}};
    engine::Mesh out;
    EXPECT_THROW(MeshMerge::Merge(out, pieces), std::invalid_argument);
}

}  // namespace
