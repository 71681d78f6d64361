// The fail panel drawn by the GL renderer on an offscreen window: it is on screen within half a
// second of the fail.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ui/InterfaceParts.h"
#include "content/ui/PanelEntrance.h"
#include "engine/core/BuildScope.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "framework/ui/Menu.h"
#include "framework/ui/MenuGroup.h"
#include "framework/values/EventListener.h"
#include "framework/values/EventObject.h"
#include "tests/content/ui/ScreenKit.h"

namespace content {
namespace {

using tarnwick::Runtime::UI::Menu;

class GlFailPanel : public ::testing::Test {
protected:
    GlFailPanel() {
        engine::Atmosphere::Reset();
        engine::WindowSettings s;
        s.headless = true;
        window = std::make_unique<engine::Window>(s);
        renderer = std::make_unique<engine::GlRenderer>(*window);
        kit.runtime.AddSystem(*renderer);
        const engine::BuildScope scope;
        auto& panels = InterfaceParts::Stretch(kit.canvas.GetTransform(), "panels");
        auto& rect = InterfaceParts::Box(panels.GetTransform(), "fail_panel", {0.5f, 0.5f},
                                         {0.0f, 0.0f}, {900.0f, 700.0f});
        InterfaceParts::Fill(rect, {0.9f, 0.2f, 0.2f, 1.0f});
        fail = &rect.Owner().AddComponent<Menu>();
        fail->_type = Menu::MenuType::Main;
        panels.Owner().AddComponent<tarnwick::Runtime::UI::MenuGroup>().RefreshItems();
        PanelEntrance::Add(*fail, panels.Owner());
        // The fail opens the panel, as the interface's flow does.
        auto& listener = panels.Owner().AddComponent<tarnwick::Runtime::EventListener<>>();
        listener._events.emplace_back(levelFail);
        engine::Ref<Menu> panel(*fail);
        listener._response.Add([panel] {
            if (panel) panel->Open();
        });
    }
    ~GlFailPanel() override { kit.runtime.RemoveSystem(*renderer); }

    // Pixels of the panel's colour in a band across the middle of the screen.
    int RedPixels() {
        std::vector<engine::Rgba8> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
        int red = 0;
        for (int y = h / 2 - 100; y <= h / 2 + 100; y += 4)
            for (int x = 40; x < w - 40; x += 4) {
                const engine::Rgba8 c = pixels[static_cast<std::size_t>(y) * w + x];
                if (c.r > 150 && c.g < 110 && c.b < 110) ++red;
            }
        return red;
    }

    testing::ScreenKit kit;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    tarnwick::Runtime::EventObject<>& levelFail =
        kit.runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("level_fail");
    Menu* fail = nullptr;
};

TEST_F(GlFailPanel, IsOnScreenWithinThirtyFramesOfAFail) {
    kit.runtime.RunFrames(10);
    EXPECT_EQ(RedPixels(), 0) << "no panel before the fail";
    levelFail.Invoke();
    kit.runtime.RunFrames(30);
    // The band is 116 x 51 samples; the panel covers most of its width.
    EXPECT_GT(RedPixels(), 4000);
}

}  // namespace
}  // namespace content
