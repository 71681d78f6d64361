#pragma once
#include "engine/core/Template.h"
#include "framework/ui/PopupBehaviour.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupTweenData.h"

namespace content {

// The popups that rise from the crowd at every gate: the event the gates raise and the popup
// manager that shows them, both shared assets of the current runtime.
class GatePopups {
public:
    // A popup rises about a metre at the crowd's distance and is gone after this long.
    static constexpr float kSeconds = 0.8f;
    // A metre at the crowd's distance from the camera, as a share of the screen's height.
    static constexpr float kMetreOfScreen = 0.07f;
    // The text's height as a share of the screen's height.
    static constexpr float kTextOfScreen = 0.05f;

    // "popup_manager", found or made, listening to the gates' event (game::GatePopup::Event()). It
    // makes its canvas and pool when the initializer initializes it.
    static tarnwick::Runtime::UI::PopupManager& Manager();

    // Rises by a metre as the screen is now, appearing at once and fading out over its last half.
    static tarnwick::Runtime::UI::PopupTweenData Tweening();
    // Outlined bold text, sized for the screen at the time a popup is made.
    static engine::Template<tarnwick::Runtime::UI::PopupBehaviour> Template();
};

}  // namespace content
