// Draws through the GL renderer on an offscreen window (Mesa's software renderer when there is no
// GPU or display) and checks what lands in the picture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/WorldLabel.h"

namespace engine {
namespace {

constexpr int kWidth = 108;
constexpr int kHeight = 192;

// A decoded PNG, rows top to bottom as a viewer sees them.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;
    Rgba8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data == nullptr) return p;
    const auto* c = reinterpret_cast<const Rgba8*>(data);
    p.pixels.assign(c, c + static_cast<std::size_t>(p.width) * p.height);
    stbi_image_free(data);
    return p;
}

int Distance(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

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
        dir = std::filesystem::temp_directory_path() /
              ("tower-gl-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);

        auto& cam = SceneObject::Create("camera").AddComponent<Camera>();
        cam.SetMain(true);
        cam.GetTransform().SetPosition({0, 0, -5});
        auto& light = SceneObject::Create("light").AddComponent<Light>();
        light.GetTransform().SetRotation(EulerDegrees({50, -30, 0}));

        sky.SetColor("_Top", kTop);
        sky.SetColor("_Bottom", kBottom);
        Atmosphere::SetSkybox(&sky);
    }
    ~GlRendererTest() override {
        Atmosphere::Reset();
        std::filesystem::remove_all(dir);
    }

    MeshDrawer& AddCube(const Vector3& at, Material& material) {
        auto& r = SceneObject::Create("cube").AddComponent<MeshDrawer>();
        r.SetMesh(&cube);
        r.SetSharedMaterial(&material);
        r.GetTransform().SetPosition(at);
        return r;
    }

    Picture Shoot(const char* name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(renderer->Screenshot(path));
        return Load(path);
    }

    const Color kTop{0.1f, 0.3f, 0.9f, 1};
    const Color kBottom{1.0f, 0.6f, 0.2f, 1};
    Runtime runtime;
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
    auto& label = SceneObject::Create("label").AddComponent<WorldLabel>();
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
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);

    // The label sits below the cube, centred: some pixels there are brighter than any sky.
    Camera& cam = *Camera::Main();
    const Vector3 at = cam.WorldToScreen({0, -1.7f, 0});
    const int cx = static_cast<int>(at.x), cy = kHeight - 1 - static_cast<int>(at.y);
    int bright = 0;
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 12; x <= cx + 12; ++x) {
            const Rgba8 c = p.At(x, y);
            if (c.r > 240 && c.g > 240 && c.b > 240) ++bright;
        }
    EXPECT_GT(bright, 10);
}

TEST_F(GlRendererTest, PropertyBlockRecoloursOnlyItsRenderer) {
    MeshShapes::Box(cube, Vector3(1.0f));
    Material shared{Shader::Unlit()};
    shared.SetMainColor({0, 0, 1, 1});
    AddCube({-1.2f, 0, 0}, shared);
    auto& right = AddCube({1.2f, 0, 0}, shared);
    PropertyBlock block;
    block.SetColor("_Color", {0, 1, 0, 1});
    right.SetPropertyBlock(block, 0);
    runtime.RunFrames(1);

    const Picture p = Shoot("blocks.png");
    Camera& cam = *Camera::Main();
    auto pixel = [&](const Vector3& world) {
        const Vector3 s = cam.WorldToScreen(world);
        return p.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    };
    EXPECT_EQ(pixel({-1.2f, 0, -0.5f}), Rgba8(0, 0, 255));
    EXPECT_EQ(pixel({1.2f, 0, -0.5f}), Rgba8(0, 255, 0));
    EXPECT_EQ(renderer->Stats().drawCalls, 2) << "one instanced cube batch and the sky";
}

TEST_F(GlRendererTest, FogTintsFarGeometryTowardTheFogColour) {
    MeshShapes::Box(cube, Vector3(1.0f));
    Material white{Shader::Unlit()};
    AddCube({0, 0, 40}, white);
    Atmosphere::SetFog(true);
    Atmosphere::SetFogColor({1, 0, 1, 1});
    Atmosphere::SetFogDistances(0, 50);
    runtime.RunFrames(1);
    const Rgba8 c = Shoot("fog.png").At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 120) << "most of the way to magenta";
    EXPECT_GT(c.b, 200);
}

TEST_F(GlRendererTest, ScreenshotBeforeAnyFrameOrIntoAMissingFolderFails) {
    EXPECT_FALSE(renderer->Screenshot((dir / "early.png").string()));
    runtime.RunFrames(1);
    EXPECT_FALSE(renderer->Screenshot((dir / "no" / "such" / "folder.png").string()));
    EXPECT_TRUE(renderer->Screenshot((dir / "ok.png").string()));
}

}  // namespace
}  // namespace engine
