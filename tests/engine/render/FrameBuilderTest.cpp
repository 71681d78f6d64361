#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// A camera at the origin looking along +z at cubes placed in front of it.
class FrameBuilderTest : public testing::Test {
protected:
    FrameBuilderTest() {
        Screen::SetSize(540, 960);
        Atmosphere::Reset();
        MeshShapes::Box(cube);
        MeshShapes::Sphere(ball);
        camera = &SceneObject::Create("camera").AddComponent<Camera>();
        camera->SetMain(true);
    }

    MeshDrawer& Add(const Vector3& at, Material& m, Mesh* mesh = nullptr) {
        auto& r = SceneObject::Create("thing").AddComponent<MeshDrawer>();
        r.SetMesh(mesh != nullptr ? mesh : &cube);
        r.SetSharedMaterial(&m);
        r.GetTransform().SetPosition(at);
        return r;
    }

    const CameraPass& Build() {
        builder.Build(list);
        EXPECT_EQ(list.PassCount(), 1);
        return list.Pass(0);
    }

    Runtime runtime;
    Mesh cube, ball;
    Material red, blue;
    Material glass{Shader::LitTransparent()};
    Camera* camera = nullptr;
    FrameBuilder builder;
    DrawList list;
};

TEST_F(FrameBuilderTest, RepeatedMeshAndMaterialPairsBecomeOneInstancedBatch) {
    for (int i = 0; i < 150; ++i) Add({(i % 10) - 5.0f, (i / 10) - 7.0f, 30}, red);
    for (int i = 0; i < 5; ++i) Add({i - 2.0f, 0, 10}, blue);
    for (int i = 0; i < 5; ++i) Add({i - 2.0f, 2, 10}, blue, &ball);
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.opaque.size(), 3u);
    std::vector<std::uint32_t> counts;
    for (const auto& b : pass.opaque) counts.push_back(b.instanceCount);
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{5, 5, 150}));
    EXPECT_EQ(list.instances.size(), 160u);
    EXPECT_EQ(list.DrawCallCount(), 3);
}

TEST_F(FrameBuilderTest, ColourBlocksStayInstancedWhileOtherValuesDrawAlone) {
    red.SetMainColor({1, 0, 0, 1});
    Add({-2, 0, 10}, red);
    auto& tinted = Add({0, 0, 10}, red);
    auto& textured = Add({2, 0, 10}, red);
    PropertyBlock tint;
    tint.SetColor("_Color", {0, 1, 0, 1});
    tinted.SetPropertyBlock(tint, 0);
    Texture skin(2, 2);
    PropertyBlock picture;
    picture.SetTexture("_MainTex", &skin);
    textured.SetPropertyBlock(picture, 0);
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.opaque.size(), 2u);
    for (const MeshBatch& b : pass.opaque) {
        if (b.overrides != nullptr) {
            EXPECT_EQ(b.instanceCount, 1u);
            EXPECT_EQ(b.overrides->FindTexture(ShaderIds::MainTex()), &skin);
            continue;
        }
        ASSERT_EQ(b.instanceCount, 2u);
        for (std::uint32_t i = 0; i < 2; ++i) {
            const MeshInstance& inst = list.instances[b.firstInstance + i];
            const bool isTinted = inst.model[3].x == tinted.GetTransform().Position().x;
            EXPECT_EQ(inst.color, isTinted ? Vector4(0, 1, 0, 1) : Vector4(1, 0, 0, 1));
        }
    }
}

TEST_F(FrameBuilderTest, WhatTheCameraCannotSeeIsLeftOut) {
    Add({0, 0, 10}, red);
    Add({0, 0, -10}, red);   // behind
    Add({500, 0, 10}, red);  // far to the side
    Add({0, 0, 2000}, red);  // past the far plane
    auto& hidden = Add({1, 0, 10}, red);
    hidden.Owner().SetActive(false);
    auto& other = Add({-1, 0, 10}, red);
    other.Owner().SetLayer(5);
    camera->SetCullingMask(~(1u << 5));
    Build();
    EXPECT_EQ(list.instances.size(), 1u);
}

TEST_F(FrameBuilderTest, BlendedBatchesDrawFarToNearAfterTheOpaqueOnes) {
    Add({0, 0, 5}, glass);
    Add({0, 0, 20}, glass, &ball);
    Add({1, 0, 8}, glass);
    Add({0, 0, 12}, red);
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.opaque.size(), 1u);
    ASSERT_EQ(pass.transparent.size(), 2u);
    EXPECT_EQ(pass.transparent[0].mesh, &ball);
    const MeshBatch& cubes = pass.transparent[1];
    ASSERT_EQ(cubes.instanceCount, 2u);
    EXPECT_FLOAT_EQ(list.instances[cubes.firstInstance].model[3].z, 8.0f);
    EXPECT_FLOAT_EQ(list.instances[cubes.firstInstance + 1].model[3].z, 5.0f);
}

TEST_F(FrameBuilderTest, EmptySlotsAndDestroyedMaterialsDrawNothing) {
    auto& r = Add({0, 0, 10}, red);
    r.SetSharedMaterials({nullptr});
    {
        Material gone;
        Add({1, 0, 10}, gone);
    }
    Build();
    EXPECT_TRUE(list.instances.empty());
}

TEST_F(FrameBuilderTest, TheSkyCountsAsADrawCallOnlyWhenSet) {
    Add({0, 0, 10}, red);
    Build();
    EXPECT_EQ(list.DrawCallCount(), 1);
    Material sky{Shader::Sky()};
    Atmosphere::SetSkybox(&sky);
    Build();
    EXPECT_EQ(list.DrawCallCount(), 2);
    Atmosphere::Reset();
}

TEST_F(FrameBuilderTest, LinesBecomeCameraFacingRibbons) {
    auto& line = SceneObject::Create("trajectory").AddComponent<LineDrawer>();
    const Vector3 points[] = {{-1, 0, 10}, {0, 1, 10}, {1, 0, 10}};
    line.SetPositions(points);
    line.SetWidth(0.2f, 0.2f);
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.lines.size(), 1u);
    EXPECT_EQ(pass.lines[0].count, 12u) << "two segments, two triangles each";
    for (std::uint32_t q = 0; q < pass.lines[0].count; q += 6) {
        // The first two corners straddle the segment's start: across it, square to the view.
        const Vector3 across = list.vertices[q + 1].position - list.vertices[q].position;
        const Vector3 start = (list.vertices[q + 1].position + list.vertices[q].position) * 0.5f;
        EXPECT_NEAR(glm::length(across), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(across), glm::normalize(start)), 0.0f, 0.02f);
    }
}

TEST_F(FrameBuilderTest, ANullRendererCanStillCountWhatWouldBeDrawn) {
    NullRenderer null(true);
    runtime.AddSystem(null);
    for (int i = 0; i < 3; ++i) Add({i - 1.0f, 0, 10}, red);
    runtime.RunFrames(1);
    EXPECT_EQ(null.Stats().drawCalls, 1);
    EXPECT_EQ(null.Stats().instances, 3);
    EXPECT_FALSE(null.Screenshot("/tmp/never.png"));
    runtime.RemoveSystem(null);
}

}  // namespace
}  // namespace engine
