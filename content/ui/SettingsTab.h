#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Tab.h"
#include "framework/ui/TabGroup.h"
#include "framework/ui/ToggleLable.h"
#include "framework/values/ValueObjects.h"

namespace content {

// The gear in the top-left corner and the settings it opens: haptics and sound toggles bound to the
// game's settings, so that whatever saves those keeps a change, and the turn speed. A switch
// that is off shows a dark "OFF" half and no "ON", so the two states never look alike. A tab group
// of two tabs: the gear, whose tab opens the settings panel, and the panel's "done" button, whose
// tab closing the gear's closes the panel. The group closes both before the first frame.
class SettingsTab {
public:
    // The pieces, for the callers that tap or inspect them.
    struct Parts {
        engine::Ref<tarnwick::Runtime::UI::TabGroup> group;
        engine::Ref<tarnwick::Runtime::UI::Tab> gear;
        engine::Ref<tarnwick::Runtime::UI::Tab> done;
        engine::Ref<tarnwick::Runtime::UI::Menu> panel;
        engine::Ref<engine::Toggle> haptics;
        engine::Ref<engine::Toggle> sound;
        // The card's title, and the three turn speeds from slow to fast (none without a speed).
        engine::Ref<engine::Label> title;
        std::vector<engine::Ref<engine::Image>> speeds;
    };

    // The speed choices' captions, slow to fast; the chosen one is lit.
    static constexpr std::array<const char*, 3> kSpeedNames{"SLOW", "NORMAL", "FAST"};

    // In design units: the gear's size and its distance from the top-left corner of `parent`.
    static constexpr float kGearSize = 130.0f;
    static constexpr float kGearMargin = 30.0f;

    // Builds the gear in the top-left corner of the safe area and the panel over the whole of
    // `parent`. Presses reach whatever is built later over `parent` first, so the gear goes in
    // after the screens it must stay tappable over.
    // With `turnSpeed`, a row of the three turn speeds too; a tap on one writes its index.
    static Parts Add(engine::Transform& parent, tarnwick::Runtime::BoolObject& haptics,
                     tarnwick::Runtime::BoolObject& sound,
                     tarnwick::Runtime::IntObject* turnSpeed = nullptr);
};

}  // namespace content
