// Draws a seeded level on an offscreen window (Mesa's software renderer when there is no GPU or
// display) and checks that the tower shows in the picture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/level/LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Rgba8.h"
#include "engine/render/Window.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Picture {
    int width = 0, height = 0;
    std::vector<engine::Rgba8> pixels;
    engine::Rgba8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data == nullptr) return p;
    const auto* c = reinterpret_cast<const engine::Rgba8*>(data);
    p.pixels.assign(c, c + static_cast<std::size_t>(p.width) * p.height);
    stbi_image_free(data);
    return p;
}

TEST(GlLevelShot, ASeededLevelShowsItsTower) {
    engine::Atmosphere::Reset();
    engine::Runtime runtime;
    engine::WindowSettings settings;
    settings.headless = true;
    settings.width = kWidth;
    settings.height = kHeight;
    engine::Window window(settings);
    engine::GlRenderer renderer(window);
    engine::PhysicsWorld physics;
    runtime.AddSystem(physics);
    runtime.AddSystem(renderer);
    content::RegisterLevelScenes(runtime.GetScenes(), 1234);
    runtime.Assets().EnableAll();
    runtime.GetScenes().Load(content::kLevelScene);
    runtime.RunFrames(45);

    const std::string path =
        (std::filesystem::path(testing::TempDir()) / "tower-level-1234.png").string();
    ASSERT_TRUE(renderer.Screenshot(path));
    const Picture p = Load(path);
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    // Level 1 has the dawn sky, coral rings, a pale pillar and see-through gates, the growing
    // ones green. Looking down on the tower, the view sees the sky below the horizon: its peach
    // bottom colour, the colour the fog takes the distance to.
    int sky = 0, coral = 0, pale = 0, green = 0;
    for (const engine::Rgba8& c : p.pixels) {
        const int r = c.r, g = c.g, b = c.b;
        if (r > 245 && g > 205 && g < 230 && b > 170 && b < 200) ++sky;
        if (r > 180 && g > 70 && g < 150 && b < 110) ++coral;
        if (r > 200 && g > 200 && b > 200 && std::abs(r - b) < 25) ++pale;
        if (g > r + 60 && g > b + 40) ++green;
    }
    const int all = kWidth * kHeight;
    EXPECT_GT(sky, all / 20) << "sky";
    EXPECT_GT(coral, all / 20) << "rings";
    EXPECT_GT(pale, all / 20) << "pillar and start";
    EXPECT_GT(green, all / 50) << "positive gates";

    runtime.RemoveSystem(renderer);
    runtime.RemoveSystem(physics);
    engine::Atmosphere::Reset();
}

}  // namespace
