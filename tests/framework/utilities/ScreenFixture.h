/*
 * Sets up what the screen tests share: a runtime with input and physics, a camera, a canvas and a
 * scripted pointer. Tests place things with Element and Box, then call PointAt, which runs a
 * frame. The size 540 x 960 is repeated in the screen, the script, PointAt and the centre, and
 * these must agree.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace utilities_test {

// A 540 x 960 screen, a camera at the origin looking along +z, one canvas and a scripted pointer.
class ScreenFixture : public testing::Test {
protected:
    ScreenFixture() {
        engine::Screen::SetSize(540, 960);
        runtime.AddSystem(input);
        runtime.AddSystem(world);
        canvasObject.Attach<engine::LayoutRect>();
        canvas = &canvasObject.Attach<engine::Canvas>();
    }
    ~ScreenFixture() override {
        // Both systems are declared after the runtime and so destroyed before it; the runtime
        // shuts down while they still exist, and then they are taken out.
        runtime.Shutdown();
        runtime.RemoveSystem(world);
        runtime.RemoveSystem(input);
    }
    engine::LayoutRect& Element(engine::Vector2 centre, engine::Vector2 size) {
        auto& o = engine::SceneObject::Create("element", &canvasObject.GetTransform());
        auto& rt = o.Attach<engine::LayoutRect>();
        // The offset counts from the middle of the canvas, so (0, 0) lies at the screen's centre.
        rt.SetAnchorOffset(centre);
        rt.SetSizeOffset(size);
        return rt;
    }
    engine::BoxCollider& Box(const char* name, float z) {
        auto& o = engine::SceneObject::Create(name);
        o.GetTransform().SetPosition({0, 0, z});
        return o.Attach<engine::BoxCollider>();
    }
    void PointAt(engine::Vector2 pixel) {
        // The script takes positions as fractions of the screen: pixel (270, 480) becomes (0.5,
        // 0.5). The move is set for the next frame, which the step then runs.
        script.Move(runtime.Time().frameNumber + 1, pixel / engine::Vector2(540, 960));
        runtime.Step(0.02f);
    }

    engine::Runtime runtime;
    engine::ScriptedInputSource script{{540, 960}};
    engine::InputSystem input{&script};
    engine::PhysicsWorld world;
    engine::Camera& cam = engine::SceneObject::Create("camera").Attach<engine::Camera>();
    engine::SceneObject& canvasObject = engine::SceneObject::Create("canvas");
    engine::Canvas* canvas = nullptr;
    const engine::Vector2 centre{270, 480};
};

}  // namespace utilities_test
