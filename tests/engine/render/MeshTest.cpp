/*
 * Checks the mesh container by itself, with no runtime behind it. Positions go in before
 * triangles, because indices are checked against the vertices already present. Replacing the
 * positions later raises the version and discards per-vertex data that no longer matches.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"

namespace engine {
namespace {

TEST(Mesh, RefusesTrianglesThatNameMissingVerticesOrAreIncomplete) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Index 3 is one past the last of three vertices, and two indices do not make a triangle. The
    // third call names a valid triangle but a second submesh, which a fresh mesh lacks.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, 1), std::out_of_range);
    mesh.SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh.TriangleCount(), 1);
}

TEST(Mesh, BlendShapesNeedOneDeltaPerVertexAndAreFoundByName) {
    Mesh mesh;
    MeshShapes::Box(mesh);
    EXPECT_THROW(mesh.AddBlendShape("short", {{0, 1, 0}}), std::invalid_argument);
    const int wide = mesh.AddBlendShape(
        "wide", std::vector<Vector3>(static_cast<std::size_t>(mesh.VertexCount()), {1, 0, 0}));
    EXPECT_EQ(mesh.GetBlendShapeIndex("wide"), wide);
    EXPECT_EQ(mesh.GetBlendShapeIndex("tall"), -1);
}

TEST(Mesh, ChangesBumpTheVersionAndNewPositionsDropAttributesThatNoLongerFit) {
    Mesh mesh;
    MeshShapes::Quad(mesh);
    const auto before = mesh.Version();
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_GT(mesh.Version(), before);
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.Uvs().empty());
}

TEST(Mesh, RecalculatedNormalsPointOutOfTheFace) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.ComputeNormals();
    // The edges (1,0,0) and (0,1,0) cross to (0,0,1), so this vertex order faces +z.
    for (const auto& n : mesh.Normals()) EXPECT_NEAR(n.z, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
