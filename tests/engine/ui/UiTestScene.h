#pragma once
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

// A 540 x 960 screen with one canvas (one unit per pixel) and a scripted pointer.
class UiTestScene {
public:
    UiTestScene() {
        Screen::SetSize(540, 960);
        Screen::SetSafeAreaOverride(std::nullopt);
        runtime.AddSystem(input);
        canvasObject = &SceneObject::Create("canvas");
        canvasObject->Attach<LayoutRect>();
        canvas = &canvasObject->Attach<Canvas>();
    }

    // An element centred at `centre` (pixels from the screen's centre) of the given size.
    LayoutRect& Element(const std::string& name, Vector2 centre, Vector2 size,
                        Transform* parent = nullptr) {
        auto& o =
            SceneObject::Create(name, parent != nullptr ? parent : &canvasObject->GetTransform());
        auto& rt = o.Attach<LayoutRect>();
        rt.SetAnchorOffset(centre);
        rt.SetSizeOffset(size);
        return rt;
    }

    Image& ImageAt(const std::string& name, Vector2 centre, Vector2 size,
                   Transform* parent = nullptr) {
        return Element(name, centre, size, parent).Owner().Attach<Image>();
    }

    // Presses and releases at a screen pixel over the next frames.
    void Tap(Vector2 pixel) {
        const Vector2 v = pixel / Vector2(540.0f, 960.0f);
        const auto next = runtime.Time().frameNumber + 1;
        script.Press(next, v);
        script.Release(next + 1, v);
        runtime.RunFrames(2);
    }

    Runtime runtime;
    ScriptedInputSource script{{540, 960}};
    InputSystem input{&script};
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine
