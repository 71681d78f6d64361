/*
 * Checks that blend shape weights deform what a skinned drawer shows while the shared mesh stays
 * unchanged. The fixture gives a box of width 1 a shape whose offsets equal the x positions, so
 * the width becomes 1 + weight / 100. Results are read either by capturing into a separate mesh or
 * through MeshToDraw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SkinnedMeshDrawer.h"

namespace engine {
namespace {

class SkinnedMeshDrawerTest : public testing::Test {
protected:
    SkinnedMeshDrawerTest() {
        MeshShapes::Box(mesh);
        // Widens the body: every vertex moves away from the axis along x.
        std::vector<Vector3> deltas;
        for (const auto& p : mesh.Positions()) deltas.push_back({p.x, 0, 0});
        mesh.AddBlendShape("wide", deltas);
        renderer = &SceneObject::Create("body").Attach<SkinnedMeshDrawer>();
        renderer->SetSharedMesh(&mesh);
    }

    float Width(const Mesh& m) { return m.LocalBounds().Size().x; }

    Runtime runtime;
    Mesh mesh;
    SkinnedMeshDrawer* renderer = nullptr;
};

TEST_F(SkinnedMeshDrawerTest, WeightMovesTheVerticesInProportion) {
    Mesh baked;
    struct Case {
        float weight;
        float width;
    };
    // A weight of 50 adds half the offsets and gives 1.5. The 49.9 case expects 1.499, so weights
    // must not be rounded to whole steps.
    for (const Case c : {Case{0, 1}, Case{50, 1.5f}, Case{100, 2}, Case{49.9f, 1.499f}}) {
        renderer->SetShapeWeight(0, c.weight);
        renderer->CaptureMesh(baked);
        EXPECT_NEAR(Width(baked), c.width, 1e-4f) << "weight " << c.weight;
        EXPECT_FLOAT_EQ(renderer->GetShapeWeight(0), c.weight);
    }
    EXPECT_FLOAT_EQ(Width(mesh), 1.0f) << "the shared mesh stays as it was";
}

TEST_F(SkinnedMeshDrawerTest, DrawsTheSharedMeshUntilAWeightIsSet) {
    EXPECT_EQ(renderer->MeshToDraw(), &mesh);
    renderer->SetShapeWeight(0, 10);
    // Once a weight is set, the drawer hands out a mesh of its own with the same number of
    // vertices.
    EXPECT_NE(renderer->MeshToDraw(), &mesh);
    EXPECT_EQ(renderer->MeshToDraw()->VertexCount(), mesh.VertexCount());
}

TEST_F(SkinnedMeshDrawerTest, FollowsChangesOfTheSharedMesh) {
    renderer->SetShapeWeight(0, 100);
    EXPECT_NEAR(Width(*renderer->MeshToDraw()), 2.0f, 1e-4f);
    std::vector<Vector3> doubled;
    for (const auto& p : mesh.Positions()) doubled.push_back(p * 2.0f);
    mesh.SetPositions(doubled);
    // The doubled box is 2 wide and the stored offsets still add 1, hence 3 and not 4. A deformed
    // mesh kept from before the change would still give 2.
    EXPECT_NEAR(Width(*renderer->MeshToDraw()), 3.0f, 1e-4f);
}

TEST_F(SkinnedMeshDrawerTest, BlendShapesThatDoNotExistAreRefused) {
    EXPECT_THROW(renderer->SetShapeWeight(1, 10), std::out_of_range);
    EXPECT_THROW(renderer->GetShapeWeight(-1), std::out_of_range);
}

}  // namespace
}  // namespace engine
