#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "content/ui/GatePopups.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/services/Log.h"
#include "game/platforms/GatePopup.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

// Raises the gates' popup every frame in turn with the four kinds of gate, in two colours, at
// places around the crowd.
class GateRaiser final : public engine::Component {
public:
    int raised = 0;
    void OnFrame(float /*dt*/) override {
        static constexpr std::array<const char*, 4> kTexts = {"+3", "*2", "/2", "-4"};
        auto& event = game::GatePopup::Event();
        event.data().color = raised % 2 == 0 ? engine::Color(0.2f, 0.8f, 0.3f, 1.0f)
                                             : engine::Color(0.9f, 0.2f, 0.2f, 1.0f);
        const float x = static_cast<float>(raised % 5) - 2.0f;
        event.Invoke(engine::Vector3(x, -1.0f, 10.0f), kTexts[raised % 4]);
        ++raised;
    }
};

TEST(SteadyGatePopupFrame, OutlinedGatePopupsComeFromThePoolAndAllocateNothing) {
    engine::Screen::SetSize(540, 960);
    auto log = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(log);
    {
        engine::Runtime runtime;
        engine::NullRenderer renderer(true);
        runtime.AddSystem(renderer);
        engine::SceneObject::Create("camera").Attach<engine::Camera>().SetMain(true);
        auto& manager = content::GatePopups::Manager();
        ASSERT_TRUE(manager.Initialize());
        auto& raiser = engine::SceneObject::Create("gates").Attach<GateRaiser>();

        // The first flights land while new ones start: after that the pool, the tween lists, the
        // text layouts and the outline copies are at their size.
        runtime.RunFrames(120);
        const int made = manager.PopupPool()->TotalCount();
        const std::size_t before = alloccount::Allocations();
        runtime.RunFrames(120);
        EXPECT_EQ(alloccount::Allocations() - before, 0u);

        EXPECT_EQ(manager.PopupPool()->TotalCount(), made) << "every popup came from the pool";
        EXPECT_EQ(raiser.raised, 240);
        // 0.8 s of flights, one raised a frame.
        EXPECT_GE(made, 48);
        EXPECT_LE(made, 50);
        manager.Destruct();
        runtime.RemoveSystem(renderer);
    }
    engine::Log::RemoveSink(log);
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

}  // namespace
