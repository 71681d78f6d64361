#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/SubscriptionScope.h"
#include "engine/ui/Label.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Tab.h"
#include "framework/values/ValueObjects.h"

namespace game {

// Stops play while the settings are open or the window has lost focus: the game's clock stands
// (physics, the level's timed routines, the bot, which all run on it) and `paused` reads true,
// which the level follows to stop the tower turning. Escape, or a phone's Back, closes the
// settings when they are open, quits on the start screen, and otherwise opens the settings as the
// pause. The card's title says which it is.
class PauseControl final : public engine::Component {
public:
    static constexpr const char* kPausedTitle = "PAUSED";
    static constexpr const char* kSettingsTitle = "SETTINGS";

    // Authored.
    engine::Ref<tarnwick::Runtime::UI::Tab> gear;
    engine::Ref<tarnwick::Runtime::UI::Tab> done;
    engine::Ref<tarnwick::Runtime::UI::Menu> panel;
    engine::Ref<tarnwick::Runtime::UI::Menu> startScreen;
    engine::Ref<engine::Label> title;
    engine::Ref<tarnwick::Runtime::BoolObject> paused;

    bool IsPaused() const { return _panelOpen || !_focused; }
    // What Escape and Back do.
    void Back();

    void OnStart() override;
    void OnFrame(float stepSeconds) override;
    void OnDestruction() override;
    void OnFocusChange(bool focused) override;
    void OnPauseChange(bool inBackground) override;

private:
    void PanelOpened();
    void PanelClosed();
    void Apply();

    bool _panelOpen = false;
    bool _focused = true;
    engine::SubscriptionScope _subscriptions;
};

}  // namespace game
