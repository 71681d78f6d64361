#pragma once
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "framework/bootstrap/SOSingleton.h"
#include "framework/saving/AutoSaver.h"
#include "framework/saving/AutosavingSettings.h"
#include "framework/saving/Core.h"
#include "framework/saving/DirectorySettings.h"
#include "framework/saving/SaveableBase.h"
#include "framework/saving/SerializableValue.h"
#include "framework/saving/SubFolder.h"
#include "framework/values/EventObject.h"

namespace tarnwick::Runtime::GameData::Saving {

// Keeps the player's progress between runs: every top-level saveable in its own file, one file
// per key, in the active slot's folder. Loads everything when it is initialized (and when the
// slot changes); saves everything on its triggers, on the autosaver's timer and when the
// application quits, loses focus or is paused, as the settings say.
//
// A file that cannot be read costs only its own saveable, which takes its defaults; the file is
// kept in the slot with ".damaged" added to its name, and an earlier copy there is kept under a
// number. A save-all that fails for some keys
// names them in one error line and leaves their old files as they were; the same failure in
// later save-alls is not told again until the key has been saved in between.
class SaveSystem final : public Singletons::SOSingleton<SaveSystem> {
public:
    static constexpr std::string_view DEFAULT_SUB_FOLDER_NAME = "save/";
    // Added to a file's name when it is set aside as unreadable.
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    // Earlier damaged copies of one file kept under a number (".damaged.1" and on).
    static constexpr int kMaxDamagedCopies = 20;

    // Authored.
    // Off: loading, saving and single-file reads and writes do nothing.
    bool _enabled = true;
    // Off: the load, save and delete summaries are not logged.
    bool _logEvents = true;
    DirectorySettings _directorySettings;
    // The slots; the index is the sub-folder id.
    std::vector<SubFolder> _subFolders{SubFolder(std::string(DEFAULT_SUB_FOLDER_NAME))};
    AutosavingSettings _autosavingSettings;
    // Raising any of them saves everything.
    std::vector<engine::Ref<EventObject<>>> _saveTriggers;
    // The top-level saveables, in the order they are loaded and saved.
    std::vector<engine::Ref<SaveableBase>> _saves;
    std::int32_t _currentSubFolderId = 0;

    // Raised at the start of every save-all, before any file is written, so that scene-object
    // saves hand their data to their generic saves first.
    inline static engine::Signal<SaveSystem> onBeforeSave;

    // Registers every saveable, clears what interrupted saves left behind and, while the game
    // runs, loads everything and sets up the autosaver; binds the triggers.
    bool Initialize() override;
    // Unbinds the triggers; the autosaver stays and stays bound.
    bool Destruct() override;

    // Every path query throws std::out_of_range for a slot id outside the list and
    // std::runtime_error for a root folder type outside the two.
    std::string RootSavePath() const { return _directorySettings.path.ToString(); }
    std::string CurrentSavePath() const { return GetSubFolderPath(_currentSubFolderId); }
    std::int32_t CurrentSubFolderId() const { return _currentSubFolderId; }
    std::string GetSubFolderPath(int subFolderId) const;
    // Takes any id; while the game runs, loads everything from the new slot.
    void SwitchSubFolder(int id);

    // Writes `obj` as the file of `key` in the active slot, crash-safely. A type that is not
    // serializable is an error line and nothing is written; so is a key that would leave the
    // folder. Throws when serializing or writing fails; the old file is then untouched.
    template <class T>
    void Save(const T& obj, const std::string& key);
    // Reads the file of `key` as a T; none when the system is off or T is not serializable.
    // Throws when the file is missing, unreadable or damaged, and engine::InvalidCastError when
    // it holds something other than a T.
    template <class T>
    std::optional<T> Load(const std::string& key);

    void LoadAll();
    void SaveAll();

    // False, with an error line, when the key is taken; the first saveable keeps it.
    bool AddSavedItem(SaveableBase& entery);
    // True when the key is registered; `save` is then its saveable if that is a T, else empty.
    template <class T>
    bool GetSavedItem(const std::string& key, engine::Ref<T>& save) const;
    bool ContainsSave(const std::string& key) const { return _allSaves.contains(key); }
    // Whether something stands at the key's file in the active slot. A refused key has none.
    bool SaveExists(const std::string& key) const;

    void DeleteCurrentSave() { DeleteSavesAt(CurrentSavePath()); }
    void DeleteAllSaves() { DeleteSavesAt(RootSavePath()); }
    // Resets every top-level saveable to its defaults, then deletes the folder and all in it.
    void DeleteSavesAt(const std::string& path);

    // The file of `key` in the active slot, or none with an error line when the key would
    // leave the folder (a path separator, a NUL byte, "." or "..") or take a temporary
    // file's name.
    std::optional<std::string> FilePathOf(const std::string& key) const;
    // For saveables whose file could not be read: the error line naming the key and the
    // reason, and the file moved aside.
    void SetAsideDamaged(const std::string& key, const std::exception& error);

    // The autosaver made at initialization, or empty.
    const engine::Ref<AutoSaver>& GetAutoSaver() const { return _autoSaver; }

private:
    void WriteFile(const engine::Boxed& value, const std::string& key);
    engine::Boxed ReadFile(const std::string& key);
    void RemoveUnfinishedSaves() const;
    // Moves a damaged file aside; returns what the error line tells of it.
    static std::string MoveAside(const std::string& path);
    // Key and reason of each save that failed in one save-all.
    void ReportFailures(const std::vector<std::pair<std::string, std::string>>& failures);
    void SyncWrittenFiles();
    // Binds to the triggers and the autosaver; it does nothing once this asset is gone.
    engine::Delegate<void()> SaveAllCallback();

    template <class T>
    static T Unbox(const engine::Boxed& value);

    std::map<std::string, engine::Ref<SaveableBase>> _allSaves;
    engine::Ref<AutoSaver> _autoSaver;
    std::vector<std::uint8_t> _buffer;
    // The keys whose last save failed, with the reason last told.
    std::map<std::string, std::string> _failing;
    // During a save-all the slot folder is synced once at the end, for every file written.
    bool _syncFolderAtEnd = false;
    std::vector<std::string> _unsyncedKeys;
};

template <class T>
void SaveSystem::Save(const T& obj, const std::string& key) {
    if (!_enabled || !Core::CheckIsObjectSerializeable<T>(key, "SAVED")) return;
    if constexpr (SerializableValue<T>) {
        if constexpr (SerializableClass<T>) Core::binaryFormatter().Register<T>();
        WriteFile(engine::Boxed::From(obj), key);
    }
}

template <class T>
std::optional<T> SaveSystem::Load(const std::string& key) {
    if (!_enabled || !Core::CheckIsObjectSerializeable<T>(key, "LOADED")) return std::nullopt;
    if constexpr (SerializableValue<T>) {
        if constexpr (SerializableClass<T>) Core::binaryFormatter().Register<T>();
        return Unbox<T>(ReadFile(key));
    } else {
        return std::nullopt;
    }
}

template <class T>
T SaveSystem::Unbox(const engine::Boxed& value) {
    if (value.IsEmpty())
        throw engine::InvalidCastError("the file holds nothing where a value is needed");
    return value.As<T>();
}

template <class T>
bool SaveSystem::GetSavedItem(const std::string& key, engine::Ref<T>& save) const {
    save = nullptr;
    const auto found = _allSaves.find(key);
    if (found == _allSaves.end()) return false;
    save = engine::Ref<T>(dynamic_cast<T*>(found->second.Get()));
    return true;
}

}  // namespace tarnwick::Runtime::GameData::Saving
