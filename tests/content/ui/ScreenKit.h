#pragma once
#include <memory>

#include "content/ui/UiParts.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/services/Log.h"
#include "engine/ui/LayoutRect.h"

namespace content::testing {

// Presses and releases at a screen pixel of a 540 x 960 screen (origin bottom-left) over the next
// two frames.
inline void TapPixel(engine::Runtime& runtime, engine::ScriptedInputSource& script,
                     engine::Vector2 pixel) {
    const engine::Vector2 v = pixel / engine::Vector2(540.0f, 960.0f);
    const auto next = runtime.Time().frameNumber + 1;
    script.Press(next, v);
    script.Release(next + 1, v);
    runtime.RunFrames(2);
}

// A 540 x 960 screen (half the design's size), one interface canvas, a scripted pointer and a
// log capture. Frames are 1/60 s.
struct ScreenKit {
    ScreenKit() {
        engine::Screen::SetSize(540, 960);
        engine::Screen::SetSafeAreaOverride(std::nullopt);
        engine::Log::AddSink(log);
        runtime.AddSystem(input);
    }
    ~ScreenKit() {
        engine::Log::RemoveSink(log);
        engine::Screen::SetSafeAreaOverride(std::nullopt);
    }

    void Tap(engine::Vector2 pixel) { TapPixel(runtime, script, pixel); }
    // The centre of an element on screen, in pixels.
    static engine::Vector2 CentreOf(const engine::LayoutRect& rect) {
        engine::Vector2 corners[4];
        rect.GetScreenCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }

    std::shared_ptr<engine::CapturingSink> log = std::make_shared<engine::CapturingSink>();
    engine::Runtime runtime;
    engine::ScriptedInputSource script{{540, 960}};
    engine::InputSystem input{&script};
    engine::LayoutRect& canvas =
        *UiParts::Canvas("interface", 10).Owner().FindComponent<engine::LayoutRect>();
};

}  // namespace content::testing
