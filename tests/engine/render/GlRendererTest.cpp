// Draws through the GL renderer on an offscreen window (Mesa's software renderer when there is no
// GPU or display) and checks what lands in the picture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldLabel.h"

namespace engine {
namespace {

// A 9:16 portrait. With a 60 degree field, the view at depth 5 reaches 5 * tan(30) = 2.89 units up
// and down and 2.89 * 9 / 16 = 1.62 to the sides; what a test places at z = 0 has to fit in that
// to be sampled.
constexpr int kWidth = 108;
constexpr int kHeight = 192;

// A decoded PNG, rows top to bottom as a viewer sees them.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;
    // Does no range check: x and y must lie inside the picture, and a picture that failed to load
    // has no pixels at all.
    Rgba8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Asks for four channels whatever the file holds, so that the bytes line up with Rgba8. A file
// that cannot be read or decoded gives a picture without pixels.
Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data == nullptr) return p;
    const auto* c = reinterpret_cast<const Rgba8*>(data);
    // Copies the pixels out first, since c points into the buffer freed on the next line.
    p.pixels.assign(c, c + static_cast<std::size_t>(p.width) * p.height);
    stbi_image_free(data);
    return p;
}

// Sums the differences of red, green and blue, from 0 for equal colours to 765 for black against
// white. Alpha is ignored.
int Distance(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Holds a small scene that each test completes: a headless window with its renderer, a main camera
// 5 units back from the origin, one slanted light and a gradient sky. A test adds its objects,
// runs at least one frame, then calls Shoot and looks at single pixels.
class GlRendererTest : public testing::Test {
protected:
    GlRendererTest() {
        Atmosphere::Reset();
        WindowSettings s;
        s.headless = true;
        s.width = kWidth;
        s.height = kHeight;
        window = std::make_unique<Window>(s);
        renderer = std::make_unique<GlRenderer>(*window);
        runtime.AddSystem(*renderer);
        // The process id and the test's name keep the folders of tests running side by side apart,
        // so removing one leaves the others' pictures alone.
        dir = std::filesystem::temp_directory_path() /
              ("tower-gl-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);

        auto& cam = SceneObject::Create("camera").Attach<Camera>();
        cam.SetMain(true);
        cam.GetTransform().SetPosition({0, 0, -5});
        auto& light = SceneObject::Create("light").Attach<Light>();
        light.GetTransform().SetRotation(EulerDegrees({50, -30, 0}));

        sky.SetColor("_Top", kTop);
        sky.SetColor("_Bottom", kBottom);
        Atmosphere::SetSkybox(&sky);
    }
    ~GlRendererTest() override {
        // The atmosphere is static and was handed the address of this fixture's sky. The
        // destructor body runs before the members go, so the pointer is dropped while the material
        // still exists.
        Atmosphere::Reset();
        std::filesystem::remove_all(dir);
    }

    // All cubes share the one mesh, which a test shapes before it runs a frame. The returned
    // drawer lets the caller add a property block.
    MeshDrawer& AddCube(const Vector3& at, Material& material) {
        auto& r = SceneObject::Create("cube").Attach<MeshDrawer>();
        r.SetMesh(&cube);
        r.SetMaterial(&material);
        r.GetTransform().SetPosition(at);
        return r;
    }

    // Saves the last frame drawn and reads it back, so a change to the scene shows only after
    // another RunFrames. A failed save is recorded but does not stop the test.
    Picture Shoot(const char* name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(renderer->Screenshot(path));
        return Load(path);
    }

    const Color kTop{0.1f, 0.3f, 0.9f, 1};
    const Color kBottom{1.0f, 0.6f, 0.2f, 1};
    Runtime runtime;
    // Declared before the renderer, which is built on it, so that the renderer is destroyed first.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::filesystem::path dir;
    Material sky{Shader::Sky()};
    Mesh cube;
};

TEST_F(GlRendererTest, ScreenshotShowsSkyGradientRedCubeAndLabel) {
    MeshShapes::Box(cube, Vector3(1.2f));
    Material red;
    red.SetMainColor({1, 0, 0, 1});
    AddCube({0, 0, 0}, red);
    auto& label = SceneObject::Create("label").Attach<WorldLabel>();
    label.SetText("42");
    label.SetFontSize(1.0f);
    label.GetTransform().SetPosition({0, -1.7f, 0});
    runtime.RunFrames(2);

    const Picture p = Shoot("scene.png");
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    const Rgba8 top = p.At(kWidth / 2, 0), bottom = p.At(kWidth / 2, kHeight - 1);
    // A camera looking straight ahead with a 60 degree field sees the sky from 30 degrees down
    // to 30 up: the top row is the top colour and the bottom row the bottom colour.
    EXPECT_LT(Distance(top, Rgba8::From(kTop)), 12);
    EXPECT_LT(Distance(bottom, Rgba8::From(kBottom)), 12);
    const Rgba8 centre = p.At(kWidth / 2, kHeight / 2);
    // Lighting dims the red by an amount that depends on the light's slant, so it only has to pass
    // a floor; the material has no green or blue to show.
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);

    // The label sits below the cube, centred: some pixels there are brighter than any sky.
    Camera& cam = *Camera::Main();
    const Vector3 at = cam.WorldToScreen({0, -1.7f, 0});
    // Screen y counts up from the bottom while picture rows count down from the top, hence the
    // flip. The label at y = -1.7 projects to a screen y of about 39, which is row 191 - 39 = 152.
    const int cx = static_cast<int>(at.x), cy = kHeight - 1 - static_cast<int>(at.y);
    int bright = 0;
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 12; x <= cx + 12; ++x) {
            const Rgba8 c = p.At(x, y);
            // The sky's green never exceeds 0.6, or 153, and the cube is red, so only the label's
            // white can pass in all three channels.
            if (c.r > 240 && c.g > 240 && c.b > 240) ++bright;
        }
    EXPECT_GT(bright, 10);
}

TEST_F(GlRendererTest, TheSkyShowsItsGradientEverywhereThoughOnlyPartOfItIsShaded) {
    // Pitched down, the lower part of the view sees only the flat bottom of the gradient, which
    // the clear lays down; the rest is shaded.
    // A horizon of 0 puts the bottom colour at the horizon, as a fogged level wants it.
    Camera& cam = *Camera::Main();
    // Positive pitch turns the view down. Along the middle column, 45 sees from 15 to 75 degrees
    // below level and -30 sees from level to 60 degrees above it.
    const struct {
        float pitch, horizon;
    } views[] = {{45, 0.5f}, {0, 0.5f}, {-30, 0.5f}, {0, 0.0f}, {-30, 0.0f}};
    for (const auto [pitch, horizon] : views) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch << " horizon " << horizon);
        sky.SetFloat("_Horizon", horizon);
        cam.GetTransform().SetRotation(EulerDegrees({pitch, 0, 0}));
        runtime.RunFrames(1);
        const Picture p = Shoot("sky.png");
        int worst = 0, flat = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Takes the centre of the pixel, and flips y because the viewport counts up from
                // the bottom: row 0 gives 1 - 0.5 / 192 = 0.997.
                const Vector2 at((x + 0.5f) / kWidth, 1.0f - (y + 0.5f) / kHeight);
                const Vector3 d = cam.RayThroughViewport(at).direction;
                // The sine of the ray's elevation, shifted by the horizon. With a horizon of 0.5 a
                // level ray gives 0.5, an even mix, and a ray 30 degrees down gives -0.5 + 0.5 =
                // 0, the bottom colour.
                const float t = std::clamp(d.y / glm::length(d) + horizon, 0.0f, 1.0f);
                const Rgba8 expected = Rgba8::From(Lerp(kBottom, kTop, t));
                worst = std::max(worst, Distance(p.At(x, y), expected));
                if (t == 0.0f) ++flat;
            }
        // The worst pixel of the whole picture counts, so a seam between the cleared and the
        // shaded part would show. The 3 allows a rounding step in each channel.
        EXPECT_LE(worst, 3);
        // Makes sure these views do contain a flat part. Level with a horizon of 0, the lower half
        // is flat: 108 * 96 = 10368 pixels against the 5184 asked for.
        if (pitch == 45.0f || (pitch == 0.0f && horizon == 0.0f)) {
            EXPECT_GT(flat, kWidth * kHeight / 4);
        }
    }
}

TEST_F(GlRendererTest, PropertyBlockRecoloursOnlyItsRenderer) {
    MeshShapes::Box(cube, Vector3(1.0f));
    Material shared{Shader::Unlit()};
    shared.SetMainColor({0, 0, 1, 1});
    AddCube({-1.2f, 0, 0}, shared);
    auto& right = AddCube({1.2f, 0, 0}, shared);
    PropertyBlock block;
    block.SetColor("_Color", {0, 1, 0, 1});
    right.SetSlotProperties(block, 0);
    runtime.RunFrames(1);

    const Picture p = Shoot("blocks.png");
    Camera& cam = *Camera::Main();
    auto pixel = [&](const Vector3& world) {
        const Vector3 s = cam.WorldToScreen(world);
        return p.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    };
    // The points lie on the front faces, half a unit nearer than the centres. Unlit colours reach
    // the picture unchanged, so they are compared exactly.
    EXPECT_EQ(pixel({-1.2f, 0, -0.5f}), Rgba8(0, 0, 255));
    EXPECT_EQ(pixel({1.2f, 0, -0.5f}), Rgba8(0, 255, 0));
    EXPECT_EQ(renderer->Stats().drawCalls, 2) << "one instanced cube batch and the sky";
}

TEST_F(GlRendererTest, FogTintsFarGeometryTowardTheFogColour) {
    MeshShapes::Box(cube, Vector3(1.0f));
    Material white{Shader::Unlit()};
    AddCube({0, 0, 40}, white);
    // As far along the view, off to the side: as much fog.
    AddCube({0, 18, 40}, white);
    Atmosphere::SetFog(true);
    Atmosphere::SetFogColor({1, 0, 1, 1});
    // The cubes' front faces are at z = 39.5, so 44.5 in front of the camera: 89 % of the way to
    // the far distance.
    Atmosphere::SetFogDistances(0, 50);
    runtime.RunFrames(1);
    const Picture p = Shoot("fog.png");
    const Rgba8 c = p.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 120) << "most of the way to magenta";
    EXPECT_GT(c.b, 200);
    const Vector3 side = Camera::Main()->WorldToScreen({0, 18, 39.5f});
    const Rgba8 s = p.At(static_cast<int>(side.x), kHeight - 1 - static_cast<int>(side.y));
    // The side cube is equally deep but about 48 units from the eye in a straight line. Fog
    // measured by that distance would be visibly thicker on it, so equal greens show that depth is
    // what counts.
    EXPECT_NEAR(s.g, c.g, 2);
}

TEST_F(GlRendererTest, OnlyMeshesWithAPictureSampleIt) {
    MeshShapes::Box(cube, Vector3(1.0f));
    Texture green(2, 2);
    green.Fill(Rgba8(0, 255, 0));
    green.Apply();
    Material plain{Shader::Unlit()}, pictured{Shader::Unlit()}, litPictured;
    plain.SetMainColor({1, 0, 1, 1});
    pictured.SetMainColor({1, 0, 1, 1});
    pictured.SetMainTexture(&green);
    litPictured.SetMainTexture(&green);
    AddCube({-1.3f, 0, 0}, plain);
    AddCube({0, 0, 0}, pictured);
    // Uses the same material as the first cube, which has no picture, so the green here can come
    // only from the block.
    auto& blocked = AddCube({1.3f, 0, 0}, plain);
    PropertyBlock picture;
    picture.SetTexture("_MainTex", &green);
    blocked.SetSlotProperties(picture, 0);
    AddCube({0, 1.3f, 0}, litPictured);
    runtime.RunFrames(1);

    const Picture p = Shoot("pictures.png");
    Camera& cam = *Camera::Main();
    auto pixel = [&](const Vector3& world) {
        const Vector3 s = cam.WorldToScreen(world);
        return p.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    };
    EXPECT_EQ(pixel({-1.3f, 0, -0.5f}), Rgba8(255, 0, 255));
    // Magenta times green is black: the picture is there, multiplied by the colour.
    EXPECT_EQ(pixel({0, 0, -0.5f}), Rgba8(0, 0, 0));
    EXPECT_EQ(pixel({1.3f, 0, -0.5f}), Rgba8(0, 0, 0)) << "a block's picture counts too";
    const Rgba8 lit = pixel({0, 1.3f, -0.5f});
    // The picture lets only green through. How bright it is depends on the light, so green only
    // has to pass a floor.
    EXPECT_LT(lit.r, 10);
    EXPECT_GT(lit.g, 60);
    EXPECT_LT(lit.b, 10);
}

// A light that shines along the view: whatever side of a face the camera sees is lit in full.
TEST_F(GlRendererTest, FacesDrawnWithoutCullingAreLitOnTheSideTheCameraSees) {
    Light::Main()->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
    // Without ambient light the directional light is the only source, so a face lit in full shows
    // exactly its own colour.
    Atmosphere::SetAmbientLight(Color::Black());
    Mesh quad;
    MeshShapes::Quad(quad, 1.0f, 1.0f);
    Material glass{Shader::LitTransparent()}, solid;
    // An alpha of 1 keeps the sky from blending into the glass, so both materials should give the
    // same grey.
    glass.SetMainColor({0.5f, 0.5f, 0.5f, 1});
    solid.SetMainColor({0.5f, 0.5f, 0.5f, 1});
    auto place = [&](Material& m, const Vector3& at, float yaw) {
        auto& r = SceneObject::Create("quad").Attach<MeshDrawer>();
        r.SetMesh(&quad);
        r.SetMaterial(&m);
        r.GetTransform().SetPositionAndRotation(at, YawDegrees(yaw));
    };
    place(glass, {-1, 1, 0}, 0);
    place(glass, {1, 1, 0}, 180);  // its back toward the camera
    place(solid, {-1, -1, 0}, 0);
    place(solid, {1, -1, 0}, 180);  // culled: the sky shows
    runtime.RunFrames(1);

    const Picture p = Shoot("sides.png");
    Camera& cam = *Camera::Main();
    auto pixel = [&](const Vector3& world) {
        const Vector3 s = cam.WorldToScreen(world);
        return p.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    };
    for (const Vector3 at : {Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(-1, -1, 0)}) {
        const Rgba8 c = pixel(at);
        // Half of 255 is 127.5, so 128 means fully lit; a back face shaded with its unturned
        // normal would be black.
        EXPECT_NEAR(c.r, 128, 3) << at.x << " " << at.y;
        EXPECT_EQ(c.r, c.g);
        EXPECT_EQ(c.g, c.b);
    }
    const Rgba8 culled = pixel({1, -1, 0});
    // Red and blue are equal in the grey quad but not in the sky here: the ray's sine is about
    // -0.19, so the mix is 0.31 and gives a red near 184 and a blue near 106.
    EXPECT_NE(culled.r, culled.b) << "the sky's gradient, not the grey quad";
}

TEST_F(GlRendererTest, ARimColourBrightensTheOutlineAndLeavesTheMiddle) {
    Mesh ball;
    MeshShapes::Sphere(ball, 0.8f, 24, 16);
    // The balls share mesh, base colour and light, so what differs between them comes from the
    // rim.
    Material plain, rimmed;
    plain.SetMainColor({0.2f, 0.2f, 0.6f, 1});
    rimmed.SetMainColor({0.2f, 0.2f, 0.6f, 1});
    rimmed.SetColor("_RimColor", {1, 1, 1, 1});
    rimmed.SetFloat("_RimPower", 2.0f);
    auto place = [&](Material& m, float x) {
        auto& r = SceneObject::Create("ball").Attach<MeshDrawer>();
        r.SetMesh(&ball);
        r.SetMaterial(&m);
        r.GetTransform().SetPosition({x, 0, 0});
    };
    place(plain, -0.9f);
    place(rimmed, 0.9f);
    runtime.RunFrames(1);

    const Picture p = Shoot("rim.png");
    Camera& cam = *Camera::Main();
    auto pixel = [&](const Vector3& world) {
        const Vector3 at = cam.WorldToScreen(world);
        return p.At(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
    };
    // Near the bottom of each ball, where its surface turns away from the eye.
    const Rgba8 plainEdge = pixel({-0.9f, -0.72f, 0}), rimEdge = pixel({0.9f, -0.72f, 0});
    // The sampled points are at 0.72 of a radius of 0.8: close to the outline, yet still on the
    // ball.
    EXPECT_GT(rimEdge.r, plainEdge.r + 60);
    EXPECT_GT(rimEdge.g, plainEdge.g + 60);
    // The point of each ball nearest the camera plane, where the surface faces the eye almost
    // squarely and the rim should add next to nothing.
    const Rgba8 plainMiddle = pixel({-0.9f, 0, -0.8f}), rimMiddle = pixel({0.9f, 0, -0.8f});
    EXPECT_NEAR(rimMiddle.r, plainMiddle.r, 6);
    EXPECT_NEAR(rimMiddle.b, plainMiddle.b, 6);
}

TEST_F(GlRendererTest, LinesAndParticlesDrawInTheirColoursWithAndWithoutAPicture) {
    // A black background without sky leaves nothing behind the lines and particles to mix with
    // their colours, so exact values can be expected.
    Atmosphere::SetSkybox(nullptr);
    Camera::Main()->SetClearMode(CameraClear::SolidColor);
    Camera::Main()->SetBackgroundColor(Color::Black());
    auto& line = SceneObject::Create("line").Attach<LineDrawer>();
    const Vector3 points[] = {{-1.5f, 1.5f, 0}, {1.5f, 1.5f, 0}};
    line.SetPositions(points);
    line.SetWidth(0.4f, 0.4f);
    line.SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
    Texture green(2, 2);
    green.Fill(Rgba8(0, 255, 0));
    green.Apply();
    Material pictured{Shader::Particles()};
    pictured.SetMainTexture(&green);
    auto puff = [](const Vector3& at, const Color& colour, Material* material) {
        auto& p = SceneObject::Create("puff").Attach<ParticleSystem>();
        p.GetTransform().SetPosition(at);
        // With no speed here and no radius below, the single particle stays at the position given,
        // where the test samples it.
        p.main.startSpeed = 0.0f;
        p.main.startSize = 0.8f;
        p.main.startColor = colour;
        p.shape.radius = 0.0f;
        p.SetMaterial(material);
        p.Emit(1);
    };
    puff({-0.8f, -1, 0}, {0, 0, 1, 1}, nullptr);
    puff({0.8f, -1, 0}, {1, 1, 0, 1}, &pictured);
    runtime.RunFrames(1);

    const Picture p = Shoot("streams.png");
    Camera& cam = *Camera::Main();
    auto pixel = [&](const Vector3& world) {
        const Vector3 at = cam.WorldToScreen(world);
        return p.At(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
    };
    EXPECT_EQ(pixel({0, 1.5f, 0}), Rgba8(255, 0, 0));
    EXPECT_EQ(pixel({-0.8f, -1, 0}), Rgba8(0, 0, 255));
    // Yellow times green is green.
    EXPECT_EQ(pixel({0.8f, -1, 0}), Rgba8(0, 255, 0));
}

TEST_F(GlRendererTest, WhatNoCameraPaintsIsBlackEvenWhereTheFrameBeforeHadSky) {
    runtime.RunFrames(1);
    const Picture whole = Shoot("whole.png");
    // A corner ray rises less steeply than the middle of the top row: its sine is about 0.48, so
    // the mix is 0.98 and the colour about 10 off the top colour, within the 12 allowed.
    EXPECT_LT(Distance(whole.At(kWidth - 1, 0), Rgba8::From(kTop)), 12);

    Camera& cam = *Camera::Main();
    // Only the left half is painted now. The right corners held sky in the frame before, so
    // leftovers would be seen there.
    cam.SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
    runtime.RunFrames(1);
    const Picture half = Shoot("half.png");
    EXPECT_LT(Distance(half.At(0, 0), Rgba8::From(kTop)), 12);
    EXPECT_EQ(half.At(kWidth - 1, 0), Rgba8(0, 0, 0));
    EXPECT_EQ(half.At(kWidth - 1, kHeight - 1), Rgba8(0, 0, 0));

    cam.SetViewportRect({0.0f, 0.0f, 1.0f, 1.0f});
    // The skybox is still set, so a green corner shows that the clear mode decides, not the
    // presence of a sky.
    cam.SetClearMode(CameraClear::SolidColor);
    cam.SetBackgroundColor({0, 1, 0, 1});
    runtime.RunFrames(1);
    EXPECT_EQ(Shoot("solid.png").At(kWidth - 1, 0), Rgba8(0, 255, 0));
}

TEST_F(GlRendererTest, ScreenshotBeforeAnyFrameOrIntoAMissingFolderFails) {
    // The folder exists already, so this fails only for want of a drawn frame.
    EXPECT_FALSE(renderer->Screenshot((dir / "early.png").string()));
    runtime.RunFrames(1);
    EXPECT_FALSE(renderer->Screenshot((dir / "no" / "such" / "folder.png").string()));
    // The same frame saves once the folder exists, so the failed attempt did no lasting harm.
    EXPECT_TRUE(renderer->Screenshot((dir / "ok.png").string()));
}

}  // namespace
}  // namespace engine
