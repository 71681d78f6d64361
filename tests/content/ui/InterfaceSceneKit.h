#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "content/shared/GameAssets.h"
#include "content/ui/UiScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/services/Log.h"
#include "engine/ui/LayoutRect.h"
#include "tests/content/ui/ScreenKit.h"

namespace content::testing {

// The game's ui scene on its own on a 540 x 960 screen, with a scripted pointer: what the level
// and the scene manager would raise, tests raise by hand.
struct InterfaceSceneKit {
    // Without `levelIn`, the kit stops before any level is in: the curtain still covers all.
    explicit InterfaceSceneKit(std::optional<engine::Rect> safeArea = std::nullopt,
                               bool levelIn = true) {
        engine::Screen::SetSize(540, 960);
        engine::Screen::SetSafeAreaOverride(safeArea);
        engine::Log::AddSink(log);
        runtime.AddSystem(input);
        RegisterUiScene(runtime.GetScenes());
        game = GameAssets::Get();
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(kUiScene);
        runtime.RunFrames(2);
        if (levelIn) BringInLevel();
    }
    // What a level's load does for the interface: the level is in and its tower stands, so the
    // curtain opens and the start screen takes taps.
    void BringInLevel() {
        game.level.levelGenerated->SetValue(true);
        game.afterLevelLoad->Invoke();
        runtime.RunFrames(30);
    }
    ~InterfaceSceneKit() {
        engine::Log::RemoveSink(log);
        engine::Screen::SetSafeAreaOverride(std::nullopt);
    }

    // The first object of the ui scene with this name, depth first.
    engine::SceneObject& Named(const std::string& name) {
        engine::Scene* scene = runtime.GetScenes().FindScene(kUiScene);
        if (scene != nullptr)
            for (engine::SceneObject* root : scene->RootObjects())
                if (engine::SceneObject* found = Search(*root, name)) return *found;
        throw std::runtime_error("no object named " + name + " in the ui scene");
    }
    engine::LayoutRect& Rect(const std::string& name) {
        return *Named(name).FindComponent<engine::LayoutRect>();
    }
    engine::Vector2 CentreOf(const std::string& name) { return Centre(Rect(name)); }
    // The centre of the child `child` of the object named `parent`.
    engine::Vector2 CentreIn(const std::string& parent, const std::string& child) {
        engine::Transform* found = Named(parent).GetTransform().Find(child);
        if (found == nullptr) throw std::runtime_error("no " + child + " in " + parent);
        return Centre(*found->Owner().FindComponent<engine::LayoutRect>());
    }
    // The element at `path` below the object named `parent`.
    engine::LayoutRect& RectIn(const std::string& parent, const std::string& path) {
        engine::Transform* found = Named(parent).GetTransform().Find(path);
        if (found == nullptr) throw std::runtime_error("no " + path + " in " + parent);
        return *found->Owner().FindComponent<engine::LayoutRect>();
    }
    static engine::Vector2 Centre(const engine::LayoutRect& rect) {
        return ScreenKit::CentreOf(rect);
    }
    void Tap(engine::Vector2 pixel) { TapPixel(runtime, script, pixel); }
    // A key pressed for one frame.
    void Key(engine::KeyCode key) {
        const auto next = runtime.Time().frameNumber + 1;
        script.PressKey(next, key);
        script.ReleaseKey(next + 1, key);
        runtime.RunFrames(2);
    }
    // A drag across `width` of the screen's width at the middle's height, over `frames` frames.
    void Drag(float width, int frames) {
        auto frame = runtime.Time().frameNumber + 1;
        const float from = 0.5f - width * 0.5f;
        script.Press(frame, {from, 0.5f});
        for (int i = 1; i <= frames; ++i)
            script.Move(frame + i, {from + width * static_cast<float>(i) / frames, 0.5f});
        script.Release(frame + frames + 1, {from + width, 0.5f});
        runtime.RunFrames(frames + 2);
    }

    std::shared_ptr<engine::CapturingSink> log = std::make_shared<engine::CapturingSink>();
    engine::Runtime runtime;
    // Declared before `input`, which is given a pointer to it, so that it is built first and
    // destroyed last.
    engine::ScriptedInputSource script{{540, 960}};
    engine::InputSystem input{&script};
    GameAssets game{};

private:
    // Tests the object itself before its children. Null means that this branch has no match and
    // the caller goes on to the next one.
    static engine::SceneObject* Search(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        const engine::Transform& t = object.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            if (engine::SceneObject* found = Search(t.Child(i).Owner(), name)) return found;
        return nullptr;
    }
};

}  // namespace content::testing
