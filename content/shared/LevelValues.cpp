/*
 * Gathers the level's shared assets by name from the current runtime's registry, so separate calls
 * to Get in one runtime end up with pointers to the same objects. Missing assets are created on
 * the way, and three of them are given a first value other than the type's own.
 */
#include "content/shared/LevelValues.h"

#include <string>

#include "engine/core/Runtime.h"

namespace content {

namespace {
// Sets `made` to true on creation but never clears it on a find, so a caller that wants to know
// about one asset must set it to false just before the call.
template <class T>
T* Value(const std::string& name, bool& made) {
    auto& assets = engine::Runtime::Current().Assets();
    if (T* found = assets.Find<T>(name)) return found;
    made = true;
    return &assets.Create<T>(name);
}
}  // namespace

LevelValues LevelValues::Get() {
    LevelValues v{};
    bool made = false;
    v.levelNumber = Value<tarnwick::Runtime::IntObject>("level_number", made);
    // Only a newly made asset is written; one found in the registry keeps the value it holds.
    if (made) v.levelNumber->_value = 1;
    v.seed = Value<tarnwick::Runtime::IntObject>("level_seed", made);
    v.levelGenerated = Value<tarnwick::Runtime::BoolObject>("level_generated", made);
    // Cleared because creating any of the assets above may have left it true, which would
    // overwrite an existing level state below.
    made = false;
    v.levelState = Value<tarnwick::Runtime::BoolObject>("level_state", made);
    if (made) v.levelState->_value = true;
    v.levelStartRequest = Value<tarnwick::Runtime::EventObject<>>("level_start_request", made);
    v.levelStart = Value<tarnwick::Runtime::EventObject<>>("level_start", made);
    v.levelWin = Value<tarnwick::Runtime::EventObject<>>("level_win", made);
    v.levelFail = Value<tarnwick::Runtime::EventObject<>>("level_fail", made);
    v.count = Value<tarnwick::Runtime::IntObject>("player_count", made);
    v.countPrefix = Value<tarnwick::Runtime::StringObject>("player_count_prefix", made);
    v.iconIndex = Value<tarnwick::Runtime::IntObject>("player_icon_index", made);
    v.paused = Value<tarnwick::Runtime::BoolObject>("paused", made);
    made = false;
    v.turnSpeed = Value<tarnwick::Runtime::IntObject>("turn_speed", made);
    if (made) v.turnSpeed->_value = 1;
    v.failHint = Value<tarnwick::Runtime::StringObject>("fail_hint", made);
    v.levelsCompleted = Value<tarnwick::Runtime::IntObject>("levels_completed", made);
    return v;
}

}  // namespace content
