#pragma once
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "framework/ui/Menu.h"
#include "framework/ui/UITweener.h"

namespace content {

// The entrance of the win and fail panels: every time a panel opens it starts below its place,
// transparent, and slides up while it fades in.
class PanelEntrance {
public:
    static constexpr engine::Vector2 kRise{0.0f, 300.0f};
    static constexpr float kSeconds = 0.35f;

    // Moves the panel down by the rise and makes its opacity group (added when it has none)
    // transparent: the state every entrance starts from. The tweener goes on a new child of
    // `host`, which must stay active while the panel opens and closes, so that the tweener
    // takes that state before the first frame whatever the panel does. Each opening of the
    // panel cancels a running entrance, puts the panel back to the start state and plays it
    // again. Throws std::invalid_argument when the panel has no layout rectangle.
    static tarnwick::Runtime::UI::UITweener& Add(tarnwick::Runtime::UI::Menu& panel,
                                                 engine::SceneObject& host);
};

}  // namespace content
