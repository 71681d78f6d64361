/*
 * Folds two reasons to stop, an open panel and lost focus, into one clock rate and one shared
 * flag. Each handler updates its own reason and calls Apply, which works out both outputs afresh,
 * so closing the panel while the window is unfocused keeps the clock stopped.
 */
#include "game/ui/PauseControl.h"

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace game {

namespace {
using Step = engine::Delegate<void()>;
}  // namespace

void PauseControl::OnStart() {
    if (auto* menu = panel.Get()) {
        _subscriptions.Add(menu->_onOpen.Add(Step::Of<&PauseControl::PanelOpened>(this)));
        _subscriptions.Add(menu->_onClose.Add(Step::Of<&PauseControl::PanelClosed>(this)));
        // Picks up a panel that was already open before the subscriptions existed.
        _panelOpen = menu->IsOpen();
    }
    Apply();
}

void PauseControl::OnDestruction() {
    _subscriptions.CancelAll();
    // Both reasons are dropped so that Apply sets the clock rate back to 1; otherwise a stop in
    // force now would outlast this component.
    _panelOpen = false;
    _focused = true;
    Apply();
}

void PauseControl::OnFrame(float /*stepSeconds*/) {
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr) return;
    if (input->KeyDown(engine::Keys::Escape) || input->KeyDown(engine::Keys::Back)) Back();
}

void PauseControl::Back() {
    // Checked first, so settings opened over the start screen close instead of quitting.
    if (_panelOpen) {
        if (auto* tab = done.Get()) tab->Open();
        return;
    }
    if (startScreen && startScreen->IsOpen()) {
        engine::Runtime::Current().RequestQuit();
        return;
    }
    if (auto* tab = gear.Get()) tab->Open();
}

void PauseControl::OnFocusChange(bool focused) {
    _focused = focused;
    Apply();
}

void PauseControl::OnPauseChange(bool inBackground) {
    // Shares its flag with OnFocusChange, so whichever notification comes last decides.
    _focused = !inBackground;
    Apply();
}

void PauseControl::PanelOpened() {
    _panelOpen = true;
    // On the start screen nothing is being played, so the card is only the settings.
    const bool playing = !(startScreen && startScreen->IsOpen());
    if (auto* words = title.Get()) words->SetText(playing ? kPausedTitle : kSettingsTitle);
    Apply();
}

void PauseControl::PanelClosed() {
    _panelOpen = false;
    Apply();
}

void PauseControl::Apply() {
    if (!engine::Runtime::Exists()) return;
    const bool stop = IsPaused();
    engine::Runtime::Current().SetClockRate(stop ? 0.0f : 1.0f);
    if (auto* value = paused.Get()) value->SetValue(stop);
}

}  // namespace game
