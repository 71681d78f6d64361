/*
 * Builds the save system and its three saves out of the shared values, and hands back the one
 * already registered on later calls. The saves are made and filled first, then the system that
 * lists them, and only then are the two immediate saves bound to it, since binding walks the
 * entries they hold by then. One entry point takes the values from the caller, while another
 * gathers them from the game's assets and level list. The player's record can be looked up
 * afterwards by its key.
 */
#include "content/saving/GameSaves.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/level/GameLevels.h"
#include "content/saving/ProgressSave.h"
#include "content/shared/GameAssets.h"
#include "engine/core/Runtime.h"
#include "framework/saving/GenericSave.h"
#include "framework/values/Optional.h"
#include "framework/values/VariableRef.h"

namespace content {

namespace {

namespace saving = tarnwick::Runtime::GameData::Saving;
using tarnwick::Runtime::VariableRef;

template <class T>
saving::GenericSave::Entry<T> EntryOf(tarnwick::Runtime::DataObject<T>& value) {
    // The value held at this moment goes in as the default, beside a reference to the object
    // itself, so starting values must be set before the saves are built.
    return {VariableRef<T>(value.Value()), VariableRef<T>::Of(value)};
}

void Keyed(saving::SaveableBase& save, std::string_view key) {
    save._saveID.useGUID = false;
    save._saveID._saveID = std::string(key);
}

void CheckComplete(const SavedValues& values, const SavingOptions& options) {
    if (values.currentLevelId == nullptr || values.levelsCompleted == nullptr ||
        values.hapticsOn == nullptr || values.soundOn == nullptr || values.musicOn == nullptr ||
        values.effectsOn == nullptr || values.interfaceSoundsOn == nullptr ||
        values.turnSpeed == nullptr || values.dragTaught == nullptr ||
        values.levelCompleted == nullptr || values.levelLoaded == nullptr) {
        throw std::invalid_argument("the game's saves need every value and event they keep");
    }
    // An unset interval passes. NaN fails the comparison and infinity fails isfinite, so both are
    // refused along with negatives, while 0 is accepted.
    if (options.autosaveSeconds &&
        !(*options.autosaveSeconds >= 0.0f && std::isfinite(*options.autosaveSeconds))) {
        throw std::invalid_argument("the autosave interval must be 0 or more seconds, not " +
                                    std::to_string(*options.autosaveSeconds));
    }
}

ProgressSave& MakeProgress(engine::AssetRegistry& assets, const SavedValues& values,
                           const SavingOptions& options) {
    auto& progress = assets.Create<ProgressSave>(std::string(kProgressKey));
    Keyed(progress, kProgressKey);
    progress._description = "Where the player goes on, and how many levels were won";
    // The order must match the entry ids of ProgressSave: the level id at 0, the levels completed
    // at 1.
    progress._ints = {EntryOf(*values.currentLevelId), EntryOf(*values.levelsCompleted)};
    // This flag has no counterpart in SavedValues; ProgressSave sets and clears it through the
    // events bound below.
    auto& won = assets.Create<tarnwick::Runtime::BoolObject>("level_won");
    progress._bools = {EntryOf<bool>(won)};
    progress._levelCount = values.levelCount;
    progress._startFresh = options.startFresh;
    progress.Follow(*values.levelCompleted, *values.levelLoaded);
    return progress;
}

ImmediateSave& MakeSettings(engine::AssetRegistry& assets, const SavedValues& values) {
    auto& settings = assets.Create<ImmediateSave>(std::string(kSettingsKey));
    Keyed(settings, kSettingsKey);
    settings._description = "The player's haptics and sound switches";
    settings._bools = {EntryOf<bool>(*values.hapticsOn), EntryOf<bool>(*values.soundOn),
                       EntryOf<bool>(*values.musicOn), EntryOf<bool>(*values.effectsOn),
                       EntryOf<bool>(*values.interfaceSoundsOn)};
    return settings;
}

// A file of its own, so that the settings' file keeps the layout older games wrote.
ImmediateSave& MakeRecord(engine::AssetRegistry& assets, const SavedValues& values) {
    auto& record = assets.Create<ImmediateSave>(std::string(kPlayerKey));
    Keyed(record, kPlayerKey);
    record._description = "The player's turn speed, the lesson learned and the best counts";
    record._ints = {EntryOf(*values.turnSpeed)};
    record._bools = {EntryOf<bool>(*values.dragTaught)};
    return record;
}

}  // namespace

saving::SaveSystem& MakeGameSaves(engine::AssetRegistry& assets, const SavedValues& values,
                                  const SavingOptions& options) {
    // This comes before the check, so on a later call missing values do not throw and new options,
    // such as another interval, are ignored.
    if (auto* made = assets.Find<saving::SaveSystem>(std::string(kSaveSystemName))) return *made;
    // Checked before the first Create, so a refused call leaves no half-built saves registered and
    // can be repeated with complete values.
    CheckComplete(values, options);
    ProgressSave& progress = MakeProgress(assets, values, options);
    ImmediateSave& settings = MakeSettings(assets, values);
    ImmediateSave& record = MakeRecord(assets, values);
    auto& system = assets.Create<saving::SaveSystem>(std::string(kSaveSystemName));
    system._saves = {engine::Ref<saving::SaveableBase>(progress),
                     engine::Ref<saving::SaveableBase>(settings),
                     engine::Ref<saving::SaveableBase>(record)};
    settings.SaveOnChange(system);
    record.SaveOnChange(system);
    // The progress save has already bound its own handler to this event, in MakeProgress, so its
    // win mark is bound ahead of the save triggered here.
    system._saveTriggers = {engine::Ref<tarnwick::Runtime::EventObject<>>(*values.levelCompleted)};
    auto& autosave = system._autosavingSettings;
    // Only an unset option falls back to 120 seconds; an explicit 0 stays 0 and saves every frame.
    autosave.autosaveInterval = tarnwick::Extensions::Types::Optional<float>(
        options.autosaveSeconds.value_or(kAutosaveSeconds));
    autosave.onApplicationQuit = true;
    autosave.onApplicationLooseFocus = true;
    autosave.onApplicationPause = true;
    return system;
}

saving::SaveSystem& GameSaves(const SavingOptions& options) {
    const GameAssets game = GameAssets::Get();
    SavedValues values;
    values.currentLevelId = game.currentLevelId;
    values.levelsCompleted = game.levelsCompleted;
    values.hapticsOn = game.hapticsOn;
    values.soundOn = game.soundOn;
    values.musicOn = game.musicOn;
    values.effectsOn = game.effectsOn;
    values.interfaceSoundsOn = game.interfaceSoundsOn;
    values.turnSpeed = game.turnSpeed;
    values.dragTaught = game.dragTaught;
    values.levelCompleted = game.afterLevelCompleted;
    values.levelLoaded = game.afterLevelLoad;
    values.levelCount = static_cast<std::int32_t>(GameLevels::Entries().size());
    return MakeGameSaves(engine::Runtime::Current().Assets(), values, options);
}

ImmediateSave* PlayerRecord() {
    // Asked first, so that a caller with no runtime gets null too.
    if (!engine::Runtime::Exists()) return nullptr;
    return engine::Runtime::Current().Assets().Find<ImmediateSave>(std::string(kPlayerKey));
}

}  // namespace content
