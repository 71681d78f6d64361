#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/player/FigureMeshes.h"
#include "engine/render/Mesh.h"

namespace {

using content::FigureMeshes;
using engine::Vector3;

struct Extent {
    Vector3 low{1e9f};
    Vector3 high{-1e9f};
};

Extent Of(const engine::Mesh& mesh) {
    Extent e;
    for (const Vector3& p : mesh.Positions()) {
        e.low = glm::min(e.low, p);
        e.high = glm::max(e.high, p);
    }
    return e;
}

TEST(FigureMeshes, ASegmentIsASmallLowPolyFigureStandingOnTheOrigin) {
    engine::Mesh mesh;
    FigureMeshes::Segment(mesh);
    EXPECT_LE(mesh.TriangleCount(), 100);
    EXPECT_EQ(mesh.TriangleCount(), 84);
    const Extent e = Of(mesh);
    EXPECT_NEAR(e.low.y, 0.0f, 1e-5f);
    EXPECT_NEAR(e.high.y, FigureMeshes::kSegmentHeight, 1e-5f);
    EXPECT_LT(e.high.x - e.low.x, 0.2f);
    ASSERT_EQ(mesh.Normals().size(), mesh.Positions().size());
    ASSERT_EQ(mesh.Uvs().size(), mesh.Positions().size());
    // The head takes the top of the picture, the body the rest.
    for (std::size_t i = 0; i < mesh.Positions().size(); ++i) {
        const float v = mesh.Uvs()[i].y;
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        // The head is the ball of 6.5 cm radius at the top.
        const Vector3 headCentre(0.0f, FigureMeshes::kSegmentHeight - 0.065f, 0.0f);
        const bool head = std::fabs(glm::length(mesh.Positions()[i] - headCentre) - 0.065f) < 1e-4f;
        EXPECT_EQ(v >= FigureMeshes::kHeadRowStart, head) << i;
    }
}

TEST(FigureMeshes, TheFarSegmentIsTheSameFigureInFewerTriangles) {
    engine::Mesh near, far;
    FigureMeshes::Segment(near);
    FigureMeshes::FarSegment(far);
    EXPECT_EQ(far.TriangleCount(), 40);
    const Extent a = Of(near), b = Of(far);
    // Same feet, same top, no wider: switching meshes must not make the figure jump.
    EXPECT_NEAR(b.low.y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.high.y, FigureMeshes::kSegmentHeight, 1e-5f);
    EXPECT_LE(b.high.x - b.low.x, a.high.x - a.low.x + 1e-5f);
    ASSERT_EQ(far.Normals().size(), far.Positions().size());
    ASSERT_EQ(far.Uvs().size(), far.Positions().size());
}

TEST(FigureMeshes, TheCharactersFirstBlendShapeWidensTheBodyAndMovesTheArmsOut) {
    engine::Mesh mesh;
    FigureMeshes::Character(mesh);
    ASSERT_EQ(mesh.BlendShapeCount(), 1);
    EXPECT_EQ(mesh.GetBlendShapeIndex("wide"), 0);
    const Extent rest = Of(mesh);
    EXPECT_NEAR(rest.low.y, 0.0f, 1e-5f);
    EXPECT_NEAR(rest.high.y, FigureMeshes::kCharacterHeight, 1e-5f);

    const auto& deltas = mesh.GetBlendShape(0).deltaPositions;
    ASSERT_EQ(deltas.size(), mesh.Positions().size());
    float widestBelly = 0.0f;
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        const Vector3& p = mesh.Positions()[i];
        const Vector3& d = deltas[i];
        EXPECT_FLOAT_EQ(d.y, 0.0f) << "heights stay";
        if (p.y > 0.8f) {
            EXPECT_EQ(d, Vector3(0.0f)) << "the head keeps its size";
            continue;
        }
        // Nothing moves inward.
        EXPECT_GE(d.x * (p.x >= 0.0f ? 1.0f : -1.0f), -1e-6f) << i;
        // The body's straight middle (the arms hang further out).
        if (p.y > 0.15f && p.y < 0.5f && std::fabs(p.z) < 1e-3f && p.x > 0.19f && p.x < 0.201f)
            widestBelly = std::max(widestBelly, (p.x + d.x) / p.x);
    }
    // At full weight the belly is more than twice as wide, at most 2.3 times.
    EXPECT_GT(widestBelly, 2.2f);
    EXPECT_LE(widestBelly, 2.3f + 1e-4f);
    EXPECT_LT(mesh.TriangleCount(), 800);
}

}  // namespace
