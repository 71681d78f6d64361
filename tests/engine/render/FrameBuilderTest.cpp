#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldLabel.h"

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
        camera = &SceneObject::Create("camera").Attach<Camera>();
        camera->SetMain(true);
    }

    MeshDrawer& Add(const Vector3& at, Material& m, Mesh* mesh = nullptr) {
        auto& r = SceneObject::Create("thing").Attach<MeshDrawer>();
        r.SetMesh(mesh != nullptr ? mesh : &cube);
        r.SetMaterial(&m);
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
    tinted.SetSlotProperties(tint, 0);
    Texture skin(2, 2);
    PropertyBlock picture;
    picture.SetTexture("_MainTex", &skin);
    textured.SetSlotProperties(picture, 0);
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

// At 10 m the view of a 60 degree, 540 x 960 camera reaches 3.25 m to the sides and 5.77 m up
// and down; its clip planes are at 0.3 m and 1000 m. The cubes are 1 m wide.
TEST_F(FrameBuilderTest, WhatStraddlesTheEdgeOfTheViewIsKeptAndWhatIsWhollyOutsideIsNot) {
    struct Case {
        const char* what;
        Vector3 at;
        bool kept;
    };
    const Case cases[] = {
        {"right edge, centre outside", {3.6f, 0, 10}, true},
        {"beyond the right edge", {4.5f, 0, 10}, false},
        {"left edge, centre outside", {-3.6f, 0, 10}, true},
        {"top edge, centre outside", {0, 6.1f, 10}, true},
        {"above the top edge", {0, 7.0f, 10}, false},
        {"bottom edge, centre outside", {0, -6.1f, 10}, true},
        {"through the near plane", {0, 0, 0.1f}, true},
        {"before the near plane", {0, 0, -0.3f}, false},
        {"through the far plane", {0, 0, 1000.2f}, true},
        {"past the far plane", {0, 0, 1001}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& r = Add(c.at, red);
        Build();
        EXPECT_EQ(list.instances.size(), c.kept ? 1u : 0u);
        r.Owner().SetActive(false);
    }
}

TEST_F(FrameBuilderTest, WorldTextAndParticlesOutOfViewAreLeftOut) {
    auto label = [](const Vector3& at) {
        auto& t = SceneObject::Create("label").Attach<WorldLabel>();
        t.SetText("000");
        t.GetTransform().SetPosition(at);
        return &t;
    };
    auto puff = [](const Vector3& at, int count) {
        auto& p = SceneObject::Create("puff").Attach<ParticleSystem>();
        p.GetTransform().SetPosition(at);
        p.main.startSpeed = 0.0f;
        p.Emit(count);
    };
    label({0, 0, 10});
    // About 2 m wide about its centre, 0.2 m past the right edge: its left part shows.
    label({3.45f, 0, 10});
    label({40, 0, 10});
    puff({0, 0, 10}, 5);
    puff({40, 0, 10}, 7);
    puff({0, 0, -10}, 9);
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.texts.size(), 1u);
    EXPECT_EQ(pass.texts[0].count, 2u * 3u * 6u) << "two labels of three glyphs";
    ASSERT_EQ(pass.particles.size(), 1u);
    EXPECT_EQ(pass.particles[0].count, 5u);
    for (std::uint32_t i = 0; i < pass.particles[0].count; ++i)
        EXPECT_NEAR(list.particles[pass.particles[0].first + i].positionSize.x, 0.0f, 0.2f);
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

TEST_F(FrameBuilderTest, OpaqueBatchesAndTheirInstancesDrawNearToFar) {
    for (float z : {30.0f, 10.0f, 20.0f}) Add({0, 0, z}, red);
    Add({0, 2, 15}, blue);
    // Long and reaching toward the camera: its centre is the farthest, its near end the nearest.
    auto& beam = Add({0, -2, 40}, blue, &ball);
    beam.GetTransform().SetLocalScale({1, 1, 70});
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.opaque.size(), 3u);
    EXPECT_EQ(pass.opaque[0].mesh, &ball);
    EXPECT_EQ(pass.opaque[1].material, &red);
    EXPECT_EQ(pass.opaque[2].material, &blue);
    const MeshBatch& cubes = pass.opaque[1];
    ASSERT_EQ(cubes.instanceCount, 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(list.instances[cubes.firstInstance + i].model[3].z, 10.0f + 10.0f * i);
}

TEST_F(FrameBuilderTest, ADrawerSmallInTheViewDrawsItsLowDetailMesh) {
    // The ball's bounds (a box of half-size 0.5) reach 0.866 from their centre; with the view's
    // 60 degrees that spans 1.5 / depth of its height, so 5 % of it at depth 30.
    Mesh light;
    MeshShapes::Box(light, Vector3(0.5f));
    std::vector<MeshDrawer*> drawers;
    for (float depth : {20.0f, 29.0f, 31.0f, 200.0f}) {
        drawers.push_back(&Add({0, 0, depth}, red, &ball));
        drawers.back()->SetLowDetailMesh(&light, 0.05f);
    }
    Add({0, 2, 200}, red, &ball);  // has none: full detail however small
    // Instances drawn with the full mesh and with the light one.
    auto counts = [&] {
        std::pair<std::uint32_t, std::uint32_t> out{0, 0};
        for (const MeshBatch& b : Build().opaque)
            (b.mesh == &ball ? out.first : out.second) += b.instanceCount;
        EXPECT_LE(Build().opaque.size(), 2u) << "one batch per mesh";
        return out;
    };
    EXPECT_EQ(counts(), std::make_pair(3u, 2u));
    // A size that is not a number is never reached; taken away, every size draws the full mesh.
    drawers[3]->SetLowDetailMesh(&light, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(counts(), std::make_pair(4u, 1u));
    for (MeshDrawer* r : drawers) r->SetLowDetailMesh(nullptr, 0.05f);
    EXPECT_EQ(counts(), std::make_pair(5u, 0u));
}

TEST_F(FrameBuilderTest, EmptySlotsAndDestroyedMaterialsDrawNothing) {
    auto& r = Add({0, 0, 10}, red);
    r.SetMaterials({nullptr});
    {
        Material gone;
        Add({1, 0, 10}, gone);
    }
    Build();
    EXPECT_TRUE(list.instances.empty());
}

TEST_F(FrameBuilderTest, TheSkyIsShadedOnlyWhereItsGradientShowsAndCountsOnlyThen) {
    // One cube in each of the two views below.
    Add({0, 0, 10}, red);
    Add({0, -10, 0}, red);
    Build();
    EXPECT_EQ(list.DrawCallCount(), 1);
    Material sky{Shader::Sky()};
    sky.SetColor("_Bottom", {0.2f, 0.4f, 0.6f, 0.5f});
    Atmosphere::SetSkybox(&sky);
    {
        // Level, the whole view sees the gradient: two triangles over the whole viewport, on
        // the far plane.
        const CameraPass& pass = Build();
        EXPECT_EQ(list.DrawCallCount(), 2);
        EXPECT_EQ(pass.sky.material, &sky);
        ASSERT_EQ(pass.sky.count, 6u);
        Vector3 lo(1.0f), hi(-1.0f);
        for (std::uint32_t i = 0; i < 6; ++i) {
            const Vector3 p = list.vertices[pass.sky.first + i].position;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        EXPECT_EQ(lo, Vector3(-1, -1, 1));
        EXPECT_EQ(hi, Vector3(1, 1, 1));
        // The rest of the sky is its bottom colour, opaque.
        EXPECT_EQ(list.lighting.skyFill, Color(0.2f, 0.4f, 0.6f, 1.0f));
    }
    // Straight down the view sees only the flat bottom: nothing to shade, no draw call.
    camera->GetTransform().SetRotation(EulerDegrees({90, 0, 0}));
    EXPECT_EQ(Build().sky.count, 0u);
    EXPECT_EQ(list.DrawCallCount(), 1);
    camera->GetTransform().SetRotation(EulerDegrees({0, 0, 0}));
    // A camera that clears to its own colour draws no sky.
    camera->SetClearMode(CameraClear::SolidColor);
    EXPECT_EQ(Build().sky.count, 0u);
    EXPECT_EQ(list.DrawCallCount(), 1);
    Atmosphere::Reset();
}

TEST_F(FrameBuilderTest, LinesBecomeCameraFacingRibbons) {
    auto& line = SceneObject::Create("trajectory").Attach<LineDrawer>();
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
