#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/FloatObject.h"
#include "framework/values/ValueObjects.h"
#include "game/player/Player.h"

namespace game {

// Feeds the level's progress: how deep the crowd has got below the start platform, as a fraction
// of the way down to the finish (0 at the start, 1 once the finish has the crowd). It looks for the
// start, the finish and the player once the tower stands, and writes the value only when it has
// grown by a step, so that a bar easing toward it is not restarted every frame. A level without a
// start, a finish or a player leaves the value at 0.
class LevelProgress final : public engine::Component {
public:
    static constexpr float kStep = 0.01f;

    // Authored.
    engine::Ref<tarnwick::Runtime::FloatObject> progress;
    // True once the tower is complete.
    engine::Ref<tarnwick::Runtime::BoolObject> levelGenerated;

    // The shared value "level_progress", 0..1, found or made in the current runtime's assets.
    static tarnwick::Runtime::FloatObject& Value();
    // On a new object of the scene being built, feeding Value().
    static LevelProgress& Add(tarnwick::Runtime::BoolObject& levelGenerated);

    // 0 for a tower whose finish is not below its start.
    static float Fraction(float top, float bottom, float lowest);

    void OnStart() override;
    void OnFrame(float stepSeconds) override;

private:
    bool FindTower();

    engine::Ref<Player> _player;
    float _top = 0.0f;
    float _bottom = 0.0f;
};

}  // namespace game
