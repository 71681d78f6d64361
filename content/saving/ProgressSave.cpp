/*
 * Keeps a won mark in step with the level events and, when stored progress is read back, turns it
 * into the level to go on at. The generic save first puts the stored values in place; they are
 * then corrected there, so later readers see the repaired id and count.
 */
#include "content/saving/ProgressSave.h"

#include <string>

#include "engine/core/Delegate.h"
#include "engine/services/Log.h"

namespace content {

void ProgressSave::Follow(tarnwick::Runtime::EventObject<>& levelCompleted,
                          tarnwick::Runtime::EventObject<>& levelLoaded) {
    _bindings.UnbindAll();
    _bindings.Bind(engine::Ref<tarnwick::Runtime::EventObject<>>(levelCompleted),
                   engine::Delegate<void()>::Of<&ProgressSave::MarkWon>(this));
    _bindings.Bind(engine::Ref<tarnwick::Runtime::EventObject<>>(levelLoaded),
                   engine::Delegate<void()>::Of<&ProgressSave::MarkLoaded>(this));
}

bool ProgressSave::Load(tarnwick::Runtime::GameData::Saving::SaveSystem& saveSystem) {
    if (!_startFresh) return GenericSave::Load(saveSystem);
    LoadDefault();
    SetLoadState(false);
    return false;
}

void ProgressSave::Deserialize(tarnwick::Runtime::GameData::Saving::SaveSystem& saveSystem,
                               const engine::BoxedArray& array) {
    GenericSave::Deserialize(saveSystem, array);
    const std::int32_t stored = GetInt(kCurrentLevelId);
    std::int32_t id = stored;
    // With 10 levels, a stored id of 10 goes to 0 and its won mark is ignored, 4 with the mark
    // goes on at 5, and 9 with the mark wraps to 0.
    if (_levelCount > 0 && (id < 0 || id >= _levelCount)) {
        engine::Log::Warning("The saved level id " + std::to_string(stored) +
                             " is not one of the " + std::to_string(_levelCount) +
                             " levels; the game goes on at the first level");
        id = 0;
    } else if (GetBool(kLevelWon)) {
        id = NextLevelId(id);
    }
    if (id != stored) SetInt(id, kCurrentLevelId);
    // The mark is used up here; left set, a save before the next level load would step past
    // another level on the following run.
    SetBool(false, kLevelWon);
    // A count below 0 would show as a negative level number and count up from there.
    if (const std::int32_t completed = GetInt(kLevelsCompleted); completed < 0) {
        engine::Log::Warning("The saved count of levels completed " + std::to_string(completed) +
                             " is below 0; the game counts from 0");
        SetInt(0, kLevelsCompleted);
    }
}

std::int32_t ProgressSave::NextLevelId(std::int32_t id) const {
    if (_levelCount <= 0) return id;
    return id + 1 < _levelCount ? id + 1 : 0;
}

}  // namespace content
