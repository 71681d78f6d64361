#pragma once
#include <cstdint>

#include "framework/saving/GenericSave.h"
#include "framework/values/EventBindings.h"
#include "framework/values/EventObject.h"

namespace content {

// The player's progress as a generic save: the current level id and the levels completed, and
// whether the current level was already won. A level that was won when the game stopped (on its
// win screen, or while the next one was loading) is not played again: the load goes on at the
// level after it, as the scene manager would have.
class ProgressSave final : public tarnwick::Runtime::GameData::Saving::GenericSave {
public:
    // Entry ids.
    static constexpr int kCurrentLevelId = 0;   // of the integers
    static constexpr int kLevelsCompleted = 1;  // of the integers
    static constexpr int kLevelWon = 0;         // of the flags

    // Authored: the number of levels, for the step past a won level. Without levels a stored id
    // is taken as it is.
    std::int32_t _levelCount = 0;
    // Set: the stored progress is not read; loading takes the defaults (the start someone asked
    // for), and the next save writes over the file.
    bool _startFresh = false;

    // Marks the current level won when `levelCompleted` is raised and not won when `levelLoaded`
    // is. Bind before the save system binds its save to `levelCompleted`, so that its save holds
    // the mark.
    void Follow(tarnwick::Runtime::EventObject<>& levelCompleted,
                tarnwick::Runtime::EventObject<>& levelLoaded);

    bool Load(tarnwick::Runtime::GameData::Saving::SaveSystem& saveSystem) override;
    // Takes the stored values, then steps past a won level; an id outside the levels (the list
    // was shortened) starts again at the first level, and a negative count of levels completed
    // is taken as 0, each with a warning line.
    void Deserialize(tarnwick::Runtime::GameData::Saving::SaveSystem& saveSystem,
                     const engine::BoxedArray& array) override;

private:
    void MarkWon() { SetBool(true, kLevelWon); }
    void MarkLoaded() { SetBool(false, kLevelWon); }
    std::int32_t NextLevelId(std::int32_t id) const;

    tarnwick::Runtime::EventBindings _bindings;
};

}  // namespace content
