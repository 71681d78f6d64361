#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/utilities/SceneObjectExt.h"

using engine::SceneObject;
using namespace tarnwick::Extensions;

namespace {

TEST(SceneObjectExtTest, DestroyWaitsForGameTimeAndIgnoresDeactivation) {
    engine::Runtime runtime;
    auto& later = SceneObject::Create("later");
    auto& now = SceneObject::Create("now");
    SceneObjectExt::Destroy(later, 0.5f);
    SceneObjectExt::Destroy(now, 0.0f);
    EXPECT_FALSE(now.IsAlive());
    later.SetActive(false);
    runtime.Step(0.25f);
    EXPECT_TRUE(later.IsAlive());
    engine::Ref<SceneObject> laterRef = later;  // the object itself is freed with its frame
    runtime.Step(0.25f);
    EXPECT_FALSE(laterRef);

    // Destroyed before its time is up: the wait finds it absent and does nothing (a routine
    // that throws is caught by the loop and shows only as an error line).
    auto& gone = SceneObject::Create("gone");
    const engine::Ref<SceneObject> goneRef = gone;
    SceneObjectExt::Destroy(gone, 0.25f);
    engine::Destroy(gone);
    engine::ScopedLogCapture log;
    runtime.Step(0.25f);
    runtime.Step(0.25f);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
