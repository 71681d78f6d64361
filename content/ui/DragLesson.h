#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRect.h"
#include "framework/values/EventBindings.h"
#include "framework/values/ValueObjects.h"

namespace content {

// The first lesson: while a level is played and the player has never dragged, a finger swings
// from side to side over the tower under the words "drag to turn". The first drag sets `taught`
// for good (the player's record saves it at once) and the lesson never shows again. It waits
// while play is paused.
class DragLesson final : public engine::Component {
public:
    // Seconds of one swing there and back, and how far the finger goes either way, in design
    // units.
    static constexpr float kSwingSeconds = 1.6f;
    static constexpr float kSwing = 230.0f;

    // Authored.
    engine::Ref<tarnwick::Runtime::BoolObject> taught;
    engine::Ref<tarnwick::Runtime::BoolObject> paused;
    // What shows, and the finger within it.
    engine::Ref<engine::SceneObject> shown;
    engine::Ref<engine::LayoutRect> finger;

    // Builds the lesson, hidden, over `parent`.
    static DragLesson& Add(engine::Transform& parent, tarnwick::Runtime::BoolObject& taught,
                           tarnwick::Runtime::BoolObject& paused);

    // The level's start, and its end.
    void Begin();
    void End();
    bool Showing() const { return _playing && !(taught && taught->Value()); }

    void OnStart() override;
    void OnFrame(float stepSeconds) override;

private:
    void Show();

    bool _playing = false;
    float _clock = 0.0f;
};

}  // namespace content
