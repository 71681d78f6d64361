#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

// A runtime with a physics world in its loop. Frames last exactly one physics step, so that
// RunSteps(n) is n simulation steps.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsFixture() {
        runtime.AddSystem(world);
        runtime.SetFixedFrameTime(kStep);
    }
    ~PhysicsFixture() override {
        runtime.Shutdown();
        runtime.RemoveSystem(world);
    }

    void RunSteps(int steps) { runtime.RunFrames(steps); }

    static engine::SceneObject& Make(const std::string& name, const engine::Vector3& position,
                                     engine::Transform* parent = nullptr) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    engine::Runtime runtime;
    engine::PhysicsWorld world;
};

}  // namespace physics_test
