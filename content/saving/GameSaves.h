#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "content/saving/ImmediateSave.h"
#include "engine/core/AssetRegistry.h"
#include "framework/saving/SaveSystem.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"

namespace content {

// The shared values the game keeps between runs, and the level-flow events the saves follow.
struct SavedValues {
    tarnwick::Runtime::IntObject* currentLevelId = nullptr;
    tarnwick::Runtime::IntObject* levelsCompleted = nullptr;
    tarnwick::Runtime::BoolObject* hapticsOn = nullptr;
    // The whole mix, then each group of it.
    tarnwick::Runtime::BoolObject* soundOn = nullptr;
    tarnwick::Runtime::BoolObject* musicOn = nullptr;
    tarnwick::Runtime::BoolObject* effectsOn = nullptr;
    tarnwick::Runtime::BoolObject* interfaceSoundsOn = nullptr;
    // How fast a drag turns the tower (a step of the settings), and whether the player has
    // dragged once, which ends the first level's lesson for good.
    tarnwick::Runtime::IntObject* turnSpeed = nullptr;
    tarnwick::Runtime::BoolObject* dragTaught = nullptr;
    // Raised once a level is completed: everything is saved then.
    tarnwick::Runtime::EventObject<>* levelCompleted = nullptr;
    // Raised once a level is loaded and its id stored.
    tarnwick::Runtime::EventObject<>* levelLoaded = nullptr;
    // The number of levels in the level list.
    std::int32_t levelCount = 0;
};

// What the host may change about saving.
struct SavingOptions {
    // Seconds of game time between timed saves; 0 saves every frame. Unset: the game's own.
    std::optional<float> autosaveSeconds;
    // The stored progress is not read: the game starts from the values it was made with (a level
    // someone asked for) and saves over it. The settings are still read.
    bool startFresh = false;
};

// The keys of the game's save files, which name them (<key>.save): they must never change.
inline constexpr std::string_view kProgressKey = "progress";
inline constexpr std::string_view kSettingsKey = "settings";
inline constexpr std::string_view kPlayerKey = "player";
// Seconds of game time between timed saves unless the host asks for others.
inline constexpr float kAutosaveSeconds = 120.0f;

// The asset name of the game's save system.
inline constexpr std::string_view kSaveSystemName = "save_system";

// Makes the save system with the game's three saves: the progress (current level id, levels
// completed, whether that level was won), the settings (haptics and the sound switches) and the
// player's record (the turn speed, whether the drag was learned, the best count of each level),
// each bound to its value assets, whose values now become the defaults. The system saves on
// `levelCompleted`, on the timer, and when the application quits, loses focus or is paused; the
// settings and the record also save themselves the moment one of their values changes. It
// is to be initialized before anything reads the values, so it stands first in the
// initializer's first list. Once made, later calls return the same system and change nothing.
// Throws std::invalid_argument for a missing value or event, or a negative autosave interval.
tarnwick::Runtime::GameData::Saving::SaveSystem& MakeGameSaves(engine::AssetRegistry& assets,
                                                               const SavedValues& values,
                                                               const SavingOptions& options = {});

// The same over the game's shared assets and its level list, in the current runtime. The host
// calls it first when it has options; the init scene lists what it returns.
tarnwick::Runtime::GameData::Saving::SaveSystem& GameSaves(const SavingOptions& options = {});

// The player's record in the current runtime, or null before the saves are made.
ImmediateSave* PlayerRecord();

}  // namespace content
