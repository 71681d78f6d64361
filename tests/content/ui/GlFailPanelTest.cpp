// The fail panel of the game's ui scene drawn by the GL renderer on an offscreen window: it stays
// away for the fail's beat (0.8 s, 48 frames), while the crowd's burst is seen, then comes in
// within half a second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Atmosphere.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "tests/content/ui/InterfaceSceneKit.h"

namespace content {
namespace {

class GlFailPanel : public ::testing::Test {
protected:
    GlFailPanel() { ui.runtime.AddSystem(*renderer); }
    ~GlFailPanel() override { ui.runtime.RemoveSystem(*renderer); }

    static std::unique_ptr<engine::Window> OpenWindow() {
        engine::Atmosphere::Reset();
        engine::WindowSettings s;
        s.headless = true;
        return std::make_unique<engine::Window>(s);
    }
    std::vector<engine::Rgba8> Pixels() {
        std::vector<engine::Rgba8> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        return pixels;
    }
    // The share of the middle of the panel's final place (its card spans 45..495 of the 540
    // pixels across and 60..360 of the 960 up) that looks different from `before`.
    static float ChangedShare(const std::vector<engine::Rgba8>& before,
                              const std::vector<engine::Rgba8>& now) {
        int changed = 0, all = 0;
        for (int y = 80; y < 340; y += 2)
            for (int x = 65; x < 475; x += 2) {
                const std::size_t i = static_cast<std::size_t>(y) * 540 + x;
                const int d = std::abs(before[i].r - now[i].r) + std::abs(before[i].g - now[i].g) +
                              std::abs(before[i].b - now[i].b);
                changed += d > 40 ? 1 : 0;
                ++all;
            }
        return static_cast<float>(changed) / static_cast<float>(all);
    }

    testing::InterfaceSceneKit ui;
    std::unique_ptr<engine::Window> window = OpenWindow();
    std::unique_ptr<engine::GlRenderer> renderer = std::make_unique<engine::GlRenderer>(*window);
};

TEST_F(GlFailPanel, ComesOnScreenWithinThirtyFramesOfTheEndOfTheFailBeat) {
    // A player who has dragged before: the lesson would move over the panel's place.
    ui.game.dragTaught->SetValue(true);
    ui.game.level.levelStart->Invoke();
    ui.runtime.RunFrames(5);
    const std::vector<engine::Rgba8> playing = Pixels();
    ui.game.level.levelFail->Invoke();
    ui.runtime.RunFrames(1);
    EXPECT_EQ(ChangedShare(playing, Pixels()), 0.0f) << "not at once";
    ui.runtime.RunFrames(46);
    EXPECT_EQ(ChangedShare(playing, Pixels()), 0.0f) << "not during the beat";
    ui.runtime.RunFrames(30);
    // Most of it, still rising into its place and fading in.
    EXPECT_GT(ChangedShare(playing, Pixels()), 0.6f);
    ui.runtime.RunFrames(30);
    EXPECT_GT(ChangedShare(playing, Pixels()), 0.95f);
}

}  // namespace
}  // namespace content
