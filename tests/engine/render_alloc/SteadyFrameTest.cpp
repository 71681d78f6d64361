/*
 * Builds a scene with many kinds of drawn things in it, lets it warm up, and then demands that 120
 * further frames make no allocation at all. Cubes, a skinned figure, particles, a line, a world
 * label and interface elements are there together, and Breather and the scripted pointer keep
 * values changing. Reuse of an unchanged frame is therefore not enough to pass. Anything added to
 * the scene has to reach its final size within the warm-up frames.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "tools/alloccount/AllocationCounter.h"

namespace engine {
namespace {

// Keeps a skinned body breathing and a label's image filling, as a game does every frame.
class Breather final : public Component {
public:
    SkinnedMeshDrawer* body = nullptr;
    Image* bar = nullptr;
    void OnFrame(float dt) override {
        t += dt;
        // Swings between 0 and 100, so the body has to be deformed anew as the frames go by.
        body->SetShapeWeight(0, 50.0f + 50.0f * std::sin(t));
        // Stays within 0 and 1, the full range of the bar.
        bar->SetFillFraction(0.5f + 0.5f * std::sin(t));
    }
    float t = 0.0f;
};

TEST(SteadyFrame, DrawingAndAnimatingAllocateNothing) {
    Runtime runtime;
    ScriptedInputSource script;
    InputSystem input(&script);
    runtime.AddSystem(input);
    NullRenderer renderer(true);
    runtime.AddSystem(renderer);

    Mesh cube, body;
    MeshShapes::Box(cube);
    MeshShapes::Capsule(body, 0.3f, 1.0f);
    std::vector<Vector3> wide;
    // Offsets along x and z only, so the capsule grows thicker but not taller.
    for (const auto& p : body.Positions()) wide.push_back({p.x, 0, p.z});
    body.AddBlendShape("wide", wide);
    Material lit, glass{Shader::LitTransparent()};

    SceneObject::Create("camera").Attach<Camera>().SetMain(true);
    for (int i = 0; i < 50; ++i) {
        auto& r = SceneObject::Create("cube").Attach<MeshDrawer>();
        r.SetMesh(&cube);
        // Every third cube is transparent, 17 of the 50, so both materials are in use.
        r.SetMaterial(i % 3 == 0 ? &glass : &lit);
        // Whole-number division makes five rows of ten: cube 37 stands in column 7 and row 3, at x
        // = 2 and y = 1.
        r.GetTransform().SetPosition({i % 10 - 5.0f, i / 10 - 2.0f, 12.0f});
        PropertyBlock block;
        // Each cube gets its own shade of red through a block, so cubes that share a material
        // still differ in their properties.
        block.SetColor("_Color", {i / 50.0f, 0, 0, 1});
        r.SetSlotProperties(block, 0);
    }
    auto& figure = SceneObject::Create("figure");
    figure.GetTransform().SetPosition({0, 0, 8});
    auto& skinned = SceneObject::Create("body", &figure.GetTransform()).Attach<SkinnedMeshDrawer>();
    skinned.SetSharedMesh(&body);
    skinned.SetMaterial(&lit);
    PoseController controller;
    controller.AddFloat("jump");
    controller.AddState(
        "bob", AnimationClip("bob", 1.0f, true)
                   .AddKeys("body", PoseProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 1, 0}}}));
    figure.Attach<Animator>().SetController(&controller);

    auto& puff = SceneObject::Create("puff").Attach<ParticleSystem>();
    puff.GetTransform().SetPosition({0, 0, 6});
    puff.main.loop = true;
    puff.emission.ratePerSecond = 60.0f;
    auto& line = SceneObject::Create("line").Attach<LineDrawer>();
    line.SetPointCount(8);
    auto& label = SceneObject::Create("label").Attach<WorldLabel>();
    label.SetText("*2");
    label.GetTransform().SetPosition({0, 2, 10});

    auto& canvas = SceneObject::Create("ui");
    canvas.Attach<LayoutRect>();
    canvas.Attach<Canvas>();
    auto& barObject = SceneObject::Create("bar", &canvas.GetTransform());
    barObject.Attach<LayoutRect>();
    auto& bar = barObject.Attach<Image>();
    bar.SetType(ImageType::Filled);
    auto& textObject = SceneObject::Create("count", &canvas.GetTransform());
    textObject.Attach<LayoutRect>().SetSizeOffset({300, 80});
    textObject.Attach<Label>().SetText("150");
    auto& breather = figure.Attach<Breather>();
    breather.body = &skinned;
    breather.bar = &bar;

    // The pointer moves about over the interface without pressing.
    for (int f = 0; f < 200; ++f) script.Move(f, {0.3f + 0.002f * f, 0.5f});
    runtime.RunFrames(60);  // particle pool, glyphs and scratch lists reach their size
    // Taken after the warm-up, so only the frames that follow are counted.
    const std::size_t before = alloccount::Allocations();
    // Warm-up and measurement take 180 frames together, fewer than the 200 scripted pointer moves,
    // so the pointer does not come to rest while allocations are counted.
    runtime.RunFrames(120);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // Guards against an empty success: a renderer that drew nothing would not allocate either.
    EXPECT_GT(renderer.Stats().instances, 40);
    // Both systems are declared after the runtime and so are destroyed before it; they are taken
    // out first so that it does not keep references to dead objects.
    runtime.RemoveSystem(renderer);
    runtime.RemoveSystem(input);
}

}  // namespace
}  // namespace engine
