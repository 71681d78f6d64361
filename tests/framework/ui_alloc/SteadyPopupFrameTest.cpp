#include <gtest/gtest.h>

#include <array>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "tests/framework/ui/PopupKit.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

// Raises a gate's popup every frame, as the player passes gates, in turn with the four texts.
class GateRaiser final : public engine::Component {
public:
    ui_test::PopupEvent* event = nullptr;
    int raised = 0;
    void OnFrame(float /*dt*/) override {
        static constexpr std::array<const char*, 4> kTexts = {"+3", "*2", "/2", "-4"};
        const float x = static_cast<float>(raised % 5) - 2.0f;
        event->Invoke(engine::Vector3(x, -1.0f, 10.0f), kTexts[raised % 4]);
        ++raised;
    }
};

TEST(SteadyPopupFrame, RaisingMovingAndReturningPopupsAllocatesNothing) {
    ui_test::PopupKit kit;
    engine::NullRenderer renderer(true);
    kit.runtime.AddSystem(renderer);
    ASSERT_TRUE(kit.manager.Initialize());
    auto& raiser = engine::SceneObject::Create("gates").Attach<GateRaiser>();
    raiser.event = &kit.event;

    // A second's flights land while new ones start: after the first landings the pool, the
    // tween lists and the layout buffers are at their size.
    kit.runtime.RunFrames(150);
    const int made = kit.manager.PopupPool()->TotalCount();
    const std::size_t before = alloccount::Allocations();
    kit.runtime.RunFrames(120);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);

    EXPECT_EQ(kit.manager.PopupPool()->TotalCount(), made) << "every popup came from the pool";
    EXPECT_EQ(raiser.raised, 270);
    EXPECT_GT(made, 50);
    EXPECT_LT(made, 70);
    EXPECT_TRUE(kit.log->Texts(engine::LogLevel::Error).empty());
    kit.runtime.RemoveSystem(renderer);
}

}  // namespace
