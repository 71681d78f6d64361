/*
 * Checks generated shapes by their geometry instead of by stored vertex lists. Each parameterised
 * case builds a closed mesh and runs through two tests, one comparing its enclosed volume with a
 * formula and one looking for collapsed triangles. The quad is open and has no volume, so its
 * facing and size are tested separately, as is the direction in which sector angles turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshShapes.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The divergence theorem: a closed mesh whose triangles all face outward encloses a positive
// volume equal to the sum of the signed tetrahedra from the origin. A flipped face or a hole
// shows up as a wrong volume.
float SignedVolume(const Mesh& mesh) {
    // Summed in double, so that many small terms of both signs do not pile up float rounding.
    double v = 0.0;
    const auto& p = mesh.Positions();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            v += glm::dot(p[t[i]], glm::cross(p[t[i + 1]], p[t[i + 2]])) / 6.0;
    }
    return static_cast<float>(v);
}

float PolygonArea(float r, int sides) {
    return 0.5f * sides * r * r * std::sin(2.0f * kPi / sides);
}

struct ShapeCase {
    std::string name;
    std::function<void(Mesh&)> build;
    float volume;
    // Tight where the formula matches the flat-sided mesh exactly, loose for the sphere and
    // capsule, whose formulas are for the smooth body.
    float tolerance;
};

class MeshShapesTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapesTest, IsClosedFacesOutwardAndHasTheExpectedVolume) {
    Mesh mesh;
    GetParam().build(mesh);
    ASSERT_GT(mesh.TriangleCount(), 0);
    EXPECT_EQ(mesh.Normals().size(), mesh.Positions().size());
    EXPECT_EQ(mesh.Uvs().size(), mesh.Positions().size());
    EXPECT_NEAR(SignedVolume(mesh), GetParam().volume, GetParam().tolerance);
}

// A collapsed triangle adds nothing to the volume, so the test above would miss it. The cross
// product's length is twice the triangle's area.
TEST_P(MeshShapesTest, HasNoTrianglesWithoutArea) {
    Mesh mesh;
    GetParam().build(mesh);
    const auto& p = mesh.Positions();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        EXPECT_GT(glm::length(glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]])), 1e-7f)
            << "triangle " << i / 3;
}

// The sectors split 90 degrees into 4 steps of 22.5, the same as a 16-sided polygon, so a quarter
// of that ring is expected. The capsule's height of 3 includes both caps, leaving 3 - 2 * 0.5 = 2
// for the straight part.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapesTest,
    testing::Values(
        ShapeCase{"box",
                  [](Mesh& m) {
                      MeshShapes::Box(m, {1, 2, 3});
                  },
                  6.0f, 1e-4f},
        ShapeCase{"cylinder", [](Mesh& m) { MeshShapes::Cylinder(m, 1.2f, 2.0f, 24); },
                  PolygonArea(1.2f, 24) * 2.0f, 1e-3f},
        ShapeCase{"ring", [](Mesh& m) { MeshShapes::Ring(m, 1.2f, 3.6f, 0.4f, 32); },
                  (PolygonArea(3.6f, 32) - PolygonArea(1.2f, 32)) * 0.4f, 1e-3f},
        ShapeCase{"quarter sector",
                  [](Mesh& m) { MeshShapes::RingSector(m, 1.0f, 2.0f, 1.0f, 10.0f, 90.0f, 4); },
                  (PolygonArea(2.0f, 16) - PolygonArea(1.0f, 16)) / 4.0f, 1e-3f},
        ShapeCase{"sector turning the other way",
                  [](Mesh& m) { MeshShapes::RingSector(m, 1.0f, 2.0f, 1.0f, 0.0f, -90.0f, 4); },
                  (PolygonArea(2.0f, 16) - PolygonArea(1.0f, 16)) / 4.0f, 1e-3f},
        ShapeCase{"sphere", [](Mesh& m) { MeshShapes::Sphere(m, 1.0f, 32, 16); }, 4.0f / 3.0f * kPi,
                  0.15f},
        ShapeCase{"capsule", [](Mesh& m) { MeshShapes::Capsule(m, 0.5f, 3.0f, 32, 8); },
                  4.0f / 3.0f * kPi * 0.125f + kPi * 0.25f * 2.0f, 0.08f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "quarter
        // sector" becomes "quarter_sector".
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(MeshShapes, QuadFacesACameraLookingAlongPositiveZ) {
    Mesh mesh;
    MeshShapes::Quad(mesh, 2.0f, 1.0f);
    const auto& p = mesh.Positions();
    const auto& t = mesh.Triangles();
    ASSERT_EQ(t.size(), 6u);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 n = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        EXPECT_LT(n.z, 0.0f);
    }
    // Extents are half sizes: a 2 by 1 quad reaches 1 and 0.5 from its centre.
    EXPECT_FLOAT_EQ(mesh.LocalBounds().extents.x, 1.0f);
    EXPECT_FLOAT_EQ(mesh.LocalBounds().extents.y, 0.5f);
}

TEST(MeshShapes, SectorAnglesGoClockwiseSeenFromAbove) {
    Mesh mesh;
    // Starts at 80 and sweeps 20 degrees, so it is centred on 90.
    MeshShapes::RingSector(mesh, 1.0f, 2.0f, 0.5f, 80.0f, 20.0f, 2);
    // Angle 90 is the point (0, y, -r): the sector's middle lies on the -z side.
    EXPECT_NEAR(mesh.LocalBounds().center.x, 0.0f, 1e-4f);
    // Its z runs from -2 to about -0.98, putting the centre near -1.49; turning the other way
    // would make it positive.
    EXPECT_LT(mesh.LocalBounds().center.z, -1.0f);
}

}  // namespace
}  // namespace engine
