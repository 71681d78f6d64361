/*
 * Turns the crowd's descent into a shared value between 0 and 1. Each frame step first needs the
 * tower's ends and the player, which are looked up once the generated flag is true. The heights of
 * the ends are read at that moment and kept, so later frames ask only for the player's lowest
 * segment.
 */
#include "game/level/LevelProgress.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/PlatformBase.h"
#include "game/platforms/StartPlatform.h"

namespace game {

namespace {

template <class T>
T* FirstInScene(const engine::Scene& scene) {
    std::vector<T*> found;
    for (engine::SceneObject* root : scene.RootObjects()) {
        root->FindComponentsInSubtree(found, true);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

// Measures from the platform the modifier belongs to, and from the modifier's own transform when
// it has none.
float HeightOf(PlatformModifier& modifier) {
    PlatformBase* element = modifier.GetPlatform();
    return element != nullptr ? element->GetTransform().Position().y
                              : modifier.GetTransform().Position().y;
}

}  // namespace

tarnwick::Runtime::FloatObject& LevelProgress::Value() {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<tarnwick::Runtime::FloatObject>("level_progress")) return *found;
    auto& value = assets.Create<tarnwick::Runtime::FloatObject>("level_progress");
    value.SetMinMax(0.0f, 1.0f);
    return value;
}

LevelProgress& LevelProgress::Add(tarnwick::Runtime::BoolObject& levelGenerated) {
    auto& feeder = engine::SceneObject::Create("level_progress").Attach<LevelProgress>();
    feeder.progress = Value();
    feeder.levelGenerated = levelGenerated;
    return feeder;
}

float LevelProgress::Fraction(float top, float bottom, float lowest) {
    const float span = top - bottom;
    // Written as a negation so that a NaN span also gives 0 and the division never meets a zero
    // span.
    if (!(span > 0.0f)) return 0.0f;
    // With top 10, bottom -30 and lowest -10 this is 20 / 40, or 0.5.
    return std::clamp((top - lowest) / span, 0.0f, 1.0f);
}

void LevelProgress::OnStart() {
    // The value lives in the runtime's assets, not in this component, and OnFrame only ever raises
    // it, so a leftover from an earlier level would hold the new one back.
    if (progress) progress->SetValue(0.0f);
}

bool LevelProgress::FindTower() {
    if (!levelGenerated || !levelGenerated->Value()) return false;
    const engine::Scene& scene = Owner().GetScene();
    auto* start = FirstInScene<StartPlatform>(scene);
    auto* finish = FirstInScene<FinishPlatform>(scene);
    auto* player = FirstInScene<Player>(scene);
    if (start == nullptr || finish == nullptr || player == nullptr) {
        // A standing tower does not grow new ends: looking again would find nothing new.
        SetStepEnabled(engine::StepKind::Frame, false);
        return false;
    }
    _top = HeightOf(*start);
    _bottom = HeightOf(*finish);
    _player = *player;
    return true;
}

void LevelProgress::OnFrame(float /*stepSeconds*/) {
    if (!progress) return;
    if (!_player && !FindTower()) return;
    Player* player = _player.Get();
    if (player == nullptr) return;
    // Handed to the finish jump, the crowd has come all the way down, wherever it stands.
    const float reached =
        player->Finishing() ? 1.0f : Fraction(_top, _bottom, player->LowestSegmentsY());
    const float shown = progress->Value();
    // From 0.5 the next write waits for about 0.51. The second test lets the end through: from
    // 0.995 a full step would need 1.005, which the clamped fraction cannot reach.
    if (reached >= shown + kStep || (reached >= 1.0f && shown < 1.0f)) progress->SetValue(reached);
}

}  // namespace game
