#include "app/tower/ScreenScript.h"

#include "engine/render/Rect.h"
#include "engine/render/Screen.h"

namespace tower {

void ScreenScript::ApplySafeArea(const HostOptions& options) {
    if (!options.safeArea) {
        engine::Screen::SetSafeAreaOverride(std::nullopt);
        return;
    }
    const auto& [left, top, right, bottom] = *options.safeArea;
    // The option parser refused insets that leave nothing, so the area is never empty.
    engine::Screen::SetSafeAreaOverride(
        engine::Rect(static_cast<float>(left), static_cast<float>(bottom),
                     static_cast<float>(options.width - left - right),
                     static_cast<float>(options.height - top - bottom)));
}

void ScreenScript::ScheduleTaps(const std::vector<ScriptedTap>& taps,
                                engine::ScriptedInputSource& source) {
    for (const ScriptedTap& tap : taps) {
        // The engine's viewport counts up from the bottom.
        const engine::Vector2 at{tap.x, 1.0f - tap.y};
        source.Press(tap.frame, at);
        source.Release(tap.frame + 1, at);
    }
}

}  // namespace tower
