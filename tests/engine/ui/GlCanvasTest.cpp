// An on-screen interface drawn by the GL renderer on an offscreen window.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Atmosphere.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/OpacityGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class GlCanvasTest : public testing::Test {
protected:
    GlCanvasTest() {
        Atmosphere::Reset();
        WindowSettings s;
        s.headless = true;
        window = std::make_unique<Window>(s);
        renderer = std::make_unique<GlRenderer>(*window);
        ui.runtime.AddSystem(*renderer);
    }

    // Pixel at screen pixel (x, y), origin bottom-left.
    Rgba8 At(int x, int y) {
        // Reads back the whole frame on each call and picks one pixel from rows stored bottom-up,
        // at y * w + x. The caller must keep x and y inside the window.
        std::vector<Rgba8> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
        return pixels[static_cast<std::size_t>(y) * w + x];
    }

    UiTestScene ui;
    // Declared before the renderer that is built on it, so the renderer is destroyed first.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlCanvasTest, ImagesAndLabelsDrawOverTheScreenInHierarchyOrder) {
    ui.ImageAt("red", {0, 0}, {200, 200}).SetColor({1, 0, 0, 1});
    auto& green = ui.ImageAt("green", {50, 0}, {100, 100});
    green.SetColor({0, 1, 0, 1});
    auto& faded = ui.ImageAt("faded", {-150, 300}, {100, 100});
    faded.Owner().Attach<OpacityGroup>().SetAlpha(0.5f);
    auto& labelRect = ui.Element("label", {0, -300}, {400, 120});
    auto& label = labelRect.Owner().Attach<Label>();
    label.SetText("TAP");
    label.SetFontSize(100);
    label.SetAlignment(TextAlignment::MiddleCenter);
    label.SetColor({1, 1, 0, 1});
    ui.runtime.RunFrames(1);

    // Red covers x 170 to 370 and green 270 to 370. The first sample, at 190, is on red alone; the
    // second, at 320, is on both, so green there shows that the later sibling is drawn on top.
    EXPECT_EQ(At(270 - 80, 480), Rgba8(255, 0, 0));
    EXPECT_EQ(At(270 + 50, 480), Rgba8(0, 255, 0));
    const Rgba8 half = At(270 - 150, 480 + 300);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);
    // The label's centre is at y 480 - 300 = 180. Which single pixels a glyph covers depends on
    // its shape, so the test counts clearly yellow ones in a box of 201 by 81.
    int yellow = 0;
    for (int y = 180 - 40; y <= 180 + 40; ++y)
        for (int x = 270 - 100; x <= 270 + 100; ++x) {
            const Rgba8 c = At(x, y);
            if (c.r > 200 && c.g > 200 && c.b < 60) ++yellow;
        }
    EXPECT_GT(yellow, 500) << "the label's glyphs";
    EXPECT_EQ(renderer->Stats().drawCalls, 2) << "plain images in one call, the glyphs in another";
}

}  // namespace
}  // namespace engine
