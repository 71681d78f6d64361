/*
 * Looks up the shared event asset by name and creates it on first request, so raisers and watchers
 * meet on one instance.
 */
#include "game/platforms/LevelEvents.h"

#include "engine/core/Runtime.h"

namespace game {

LevelEvents& LevelEvents::Get() {
    engine::AssetRegistry& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<LevelEvents>("level_events")) return *found;
    return assets.Create<LevelEvents>("level_events");
}

}  // namespace game
