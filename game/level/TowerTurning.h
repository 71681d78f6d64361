#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/EventBindings.h"
#include "framework/values/ValueObjects.h"
#include "game/level/LevelRotator.h"

namespace game {

// Decides when and how fast the level's rotator turns the tower: from the level's start until
// its end, never while play is paused, at the sensitivity of the player's turn speed. A drag
// across the whole screen turns the tower about half a turn at the normal speed.
class TowerTurning final : public engine::Component {
public:
    // Rotator sensitivities for the turn speeds slow, normal and fast: 120, 180 and 250 degrees
    // for a drag across the whole screen.
    static constexpr std::array<float, 3> kSensitivities{1.2f, 1.8f, 2.5f};
    // The sensitivity of a turn speed; one outside the list takes the nearest end.
    static float SensitivityOf(std::int32_t speed);

    // Authored.
    engine::Ref<LevelRotator> rotator;
    engine::Ref<tarnwick::Runtime::BoolObject> paused;
    engine::Ref<tarnwick::Runtime::IntObject> turnSpeed;

    // The level's start, and its win or fail.
    void Begin();
    void End();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void PausedChanged(bool) { Apply(); }
    void SpeedChanged(std::int32_t) { Apply(); }
    void Apply();

    bool _playing = false;
    tarnwick::Runtime::EventBindings _bindings;
};

}  // namespace game
