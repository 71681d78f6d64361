#include "framework/saving/SaveSystem.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/saving/FileSystem.h"
#include "framework/saving/RegistryItem.h"
#include "framework/saving/SaveFile.h"

namespace tarnwick::Runtime::GameData::Saving {

namespace fs = std::filesystem;

namespace {

bool IsRegistryItem(const SaveableBase& save) {
    return dynamic_cast<const RegistryItem*>(&save) != nullptr;
}

// The key as a log line can show it: a NUL byte would end the line early in some sinks.
std::string Printable(const std::string& key) {
    std::string text;
    for (char c : key) {
        if (c == '\0')
            text += "\\0";
        else
            text += c;
    }
    return text;
}

// A file name that stays directly inside its folder and cannot be taken for the temporary file
// of another save.
bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length of 3 is given because the literal holds a NUL, where a plain C string would end.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    return !name.ends_with(SaveFile::kTemporarySuffix);
}

}  // namespace

bool SaveSystem::Initialize() {
    if (!SOSingleton::Initialize()) return false;
    _allSaves.clear();
    for (const auto& save : _saves)
        if (save) save->Register(*this);
    RemoveUnfinishedSaves();
    if (engine::Runtime::Exists()) {
        LoadAll();
        auto& saver = engine::SceneObject::Create("autosaver").Attach<AutoSaver>();
        saver.Initialize(_autosavingSettings);
        saver.onBeforeAutoSave.Add(SaveAllCallback());
        _autoSaver = saver;
    }
    for (const auto& trigger : _saveTriggers)
        if (trigger) _triggerBindings.Add(trigger->BindEvent(SaveAllCallback()));
    return true;
}

bool SaveSystem::Destruct() {
    if (!SOSingleton::Destruct()) return false;
    _triggerBindings.CancelAll();
    return true;
}

engine::Delegate<void()> SaveSystem::SaveAllCallback() {
    return engine::Delegate<void()>::Lambda(this, [self = engine::Ref<SaveSystem>(this)] {
        if (self) self->SaveAll();
    });
}

std::string SaveSystem::GetSubFolderPath(int subFolderId) const {
    if (subFolderId < 0 || static_cast<std::size_t>(subFolderId) >= _subFolders.size()) {
        throw std::out_of_range("sub-folder id " + std::to_string(subFolderId) +
                                " is outside the " + std::to_string(_subFolders.size()) +
                                " sub-folders");
    }
    return _directorySettings.GetSubFolderPath(_subFolders[subFolderId]._name);
}

void SaveSystem::SwitchSubFolder(int id) {
    // The id is stored unchecked; one outside the list shows up as the std::out_of_range that
    // FilePathOf throws. Nothing is written to the previous slot here.
    _currentSubFolderId = id;
    if (engine::Runtime::Exists()) LoadAll();
}

void SaveSystem::LoadAll() {
    if (!_enabled) return;
    std::string summary = "Next Saves is loaded: \n";
    for (const auto& ref : _saves) {
        SaveableBase* save = ref.Get();
        if (save == nullptr || IsRegistryItem(*save)) continue;
        const std::string key = save->GetSaveID().ToString();
        bool loaded = false;
        try {
            loaded = save->Load(*this);
        } catch (const std::exception& error) {
            // The saveables read damaged files themselves; this catches what else can fail
            // (a slot outside the list, a default that cannot be written).
            engine::Log::Error(
                "Save with key " + Printable(key) +
                " could not be loaded and takes its default values: " + error.what());
            // A load that threw may have left a half-taken value, so defaults replace it and the
            // load state becomes false. A second failure is only logged, so the saveables after
            // this one still load.
            try {
                save->LoadDefault();
                save->SetLoadState(false);
            } catch (const std::exception& again) {
                engine::Log::Error("Save with key " + Printable(key) +
                                   " could not take its default values either: " + again.what());
            }
        }
        summary += key;
        if (!loaded) summary += " WITH DEFAULT VALUE";
        summary += '\n';
    }
    if (_logEvents) engine::Log::Info(summary);
}

void SaveSystem::SaveAll() {
    if (!_enabled) return;
    try {
        // Runs before the loop, so data that scene objects hand over is part of the files written
        // below.
        onBeforeSave.Invoke();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("A scene save failed to hand over its data; the files are "
                                       "written without what it and later ones hold: ") +
                           error.what());
    }
    std::string summary = "Next Saves is saved: \n";
    std::vector<std::pair<std::string, std::string>> failures;
    // From here on WriteFile leaves the folder unsynced and collects keys; failed saves are caught
    // inside the loop, so SyncWrittenFiles is still reached and resets the flag.
    _syncFolderAtEnd = true;
    _unsyncedKeys.clear();
    for (const auto& ref : _saves) {
        SaveableBase* save = ref.Get();
        if (save == nullptr || IsRegistryItem(*save)) continue;
        const std::string key = save->GetSaveID().ToString();
        try {
            // A refused key is logged by FilePathOf and passed over, without an entry in failures.
            // A slot outside the list throws here, inside the try, and so counts as a failure of
            // this key.
            if (!FilePathOf(key)) continue;
            save->Save(*this);
        } catch (const std::exception& error) {
            failures.emplace_back(key, error.what());
            continue;
        } catch (...) {
            // Whatever it was, it costs only this save, and the files written before it are
            // still synced below.
            failures.emplace_back(key, "an unknown failure");
            continue;
        }
        if (_failing.erase(key) != 0)
            engine::Log::Info("Save with key " + Printable(key) + " is saved again");
        summary += key;
        summary += '\n';
    }
    SyncWrittenFiles();
    ReportFailures(failures);
    if (_logEvents) engine::Log::Info(summary);
}

// A folder that cannot be written fails every save-all, every frame when the game saves that
// often: each failure is told once, in one line for the whole save-all, and again only when it
// changes or after the key was saved in between.
void SaveSystem::ReportFailures(const std::vector<std::pair<std::string, std::string>>& failures) {
    std::vector<std::pair<std::string, std::string>> fresh;
    for (const auto& [key, reason] : failures) {
        // try_emplace keeps a reason already stored. A first failure is added and told, the same
        // reason next time is skipped, and a changed reason replaces the old one and is told
        // again.
        auto [known, added] = _failing.try_emplace(key, reason);
        if (!added && known->second == reason) continue;
        known->second = reason;
        fresh.emplace_back(key, reason);
    }
    if (fresh.empty()) return;
    if (fresh.size() == 1) {
        engine::Log::Error("Save with key " + Printable(fresh[0].first) +
                           " was not saved, its old file is kept: " + fresh[0].second);
        return;
    }
    std::string keys, reasons;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        keys += (i == 0 ? "" : i + 1 == fresh.size() ? " and " : ", ") + Printable(fresh[i].first);
        reasons += (i == 0 ? "" : "; ") + Printable(fresh[i].first) + ": " + fresh[i].second;
    }
    engine::Log::Error("Saves with keys " + keys +
                       " were not saved, their old files are kept: " + reasons);
}

// One sync of the slot folder makes every rename of the save-all durable: a crash before it may
// bring back old files, each whole, as a crash between the writes would.
void SaveSystem::SyncWrittenFiles() {
    // Reset before anything can return or throw, so that a later single save syncs its own folder
    // again.
    _syncFolderAtEnd = false;
    if (_unsyncedKeys.empty()) return;
    try {
        SaveFile::SyncRenames(CurrentSavePath());
    } catch (const std::exception& error) {
        std::string keys;
        for (const std::string& key : _unsyncedKeys) keys += (keys.empty() ? "" : ", ") + key;
        engine::Log::Error(
            "Saves with keys " + Printable(keys) +
            " were written, but a crash may still bring their old files back: " + error.what());
    }
    _unsyncedKeys.clear();
}

bool SaveSystem::AddSavedItem(SaveableBase& entery) {
    const std::string key = entery.GetSaveID().ToString();
    // The first saveable with a key keeps it; a later one is refused and the map stays as it was.
    if (_allSaves.contains(key)) {
        engine::Log::Error("The saveID " + Printable(key) + " of " + entery.ToString() +
                           " are already exists, it must be unique!");
        return false;
    }
    _allSaves.emplace(key, engine::Ref<SaveableBase>(entery));
    return true;
}

std::optional<std::string> SaveSystem::FilePathOf(const std::string& key) const {
    // The extension joins in the check because it decides the final name: key "a.tmp" with
    // extension ".x" names "a.tmp.x" and passes, while an empty extension would leave "a.tmp" and
    // be refused.
    if (!IsSafeFileName(key + _directorySettings.extension)) {
        engine::Log::Error("Save key \"" + Printable(key) +
                           "\" is refused: with its extension it must name a file directly in the "
                           "save folder (no path separator, no NUL byte, not \".\" or \"..\", "
                           "not ending in " +
                           std::string(SaveFile::kTemporarySuffix) + ")");
        return std::nullopt;
    }
    if (_currentSubFolderId < 0 ||
        static_cast<std::size_t>(_currentSubFolderId) >= _subFolders.size()) {
        // Called only for its exception: the range test is the same, so the code never goes past
        // this line with a bad id.
        GetSubFolderPath(_currentSubFolderId);  // throws the out-of-range error
    }
    return _directorySettings.GetFilePath(_subFolders[_currentSubFolderId]._name, key);
}

bool SaveSystem::SaveExists(const std::string& key) const {
    const std::optional<std::string> path = FilePathOf(key);
    if (!path) return false;
    std::error_code error;
    // Looks at the name itself, so a link whose target is gone still counts as a save.
    return fs::exists(fs::symlink_status(*path, error));
}

void SaveSystem::SetAsideDamaged(const std::string& key, const std::exception& error) {
    std::string line = "Save with key " + Printable(key) +
                       " could not be read and takes its default values: " + error.what();
    try {
        const std::optional<std::string> path = FilePathOf(key);
        if (!path) throw std::invalid_argument("the key is refused");
        line += "; " + MoveAside(*path);
    } catch (const std::exception& move) {
        line += std::string("; the file could not be moved aside: ") + move.what();
    }
    engine::Log::Error(line);
}

// The newest damaged copy is always <file>.damaged; the one it displaces keeps its bytes under
// the first free number, so a file damaged twice costs neither copy. Past kMaxDamagedCopies
// numbered copies the plain one is replaced, and the line says so.
std::string SaveSystem::MoveAside(const std::string& path) {
    FileSystem& files = FileSystem::Current();
    const std::string aside = path + std::string(kDamagedSuffix);
    std::string told = "the file is kept as " + aside;
    std::error_code status;
    if (fs::exists(fs::symlink_status(aside, status))) {
        std::string older;
        for (int n = 1; n <= kMaxDamagedCopies && older.empty(); ++n) {
            const std::string candidate = aside + "." + std::to_string(n);
            if (!fs::exists(fs::symlink_status(candidate, status))) older = candidate;
        }
        if (older.empty()) {
            std::error_code removal;
            fs::remove_all(aside, removal);
            if (removal) throw fs::filesystem_error("cannot replace", aside, removal);
            told += ", which replaced the earlier damaged copy";
        } else {
            files.Rename(aside, older);
            told += " (the earlier damaged copy is kept as " + older + ")";
        }
    }
    files.Rename(path, aside);
    files.FlushFolder(fs::path(path).parent_path().string());
    return told;
}

void SaveSystem::WriteFile(const engine::Boxed& value, const std::string& key) {
    if (!ContainsSave(key)) {
        engine::Log::Info("Save with key " + Printable(key) +
                          " is saved explicitly, and not contained in SaveSystem Saves list");
    }
    const std::optional<std::string> path = FilePathOf(key);
    if (!path) return;
    Core::CreateFolder(CurrentSavePath());
    // _buffer is shared with ReadFile and is overwritten by each call, so its bytes are good only
    // until the next read or write.
    Core::binaryFormatter().Serialize(value, _buffer);
    // A file that holds these very bytes stays as it is: it was made durable when it was written,
    // and a save-all that changes nothing (frequent timed saves, focus changes) then costs no
    // writes and no waits for the disk.
    if (SaveFile::Holds(*path, _buffer)) return;
    // Outside a save-all no later sync would come, so this write makes its own rename durable.
    if (!_syncFolderAtEnd) {
        SaveFile::Write(*path, _buffer);
        return;
    }
    SaveFile::Write(*path, _buffer, SaveFile::FolderSync::Later);
    // Reached only when Write did not throw, so the list names just files that were replaced.
    _unsyncedKeys.push_back(key);
}

engine::Boxed SaveSystem::ReadFile(const std::string& key) {
    const std::optional<std::string> path = FilePathOf(key);
    // Unlike WriteFile, which returns quietly, reading must give a value, so a refused key throws.
    if (!path) throw std::invalid_argument("the key \"" + Printable(key) + "\" is refused");
    SaveFile::Read(*path, _buffer);
    return Core::binaryFormatter().Deserialize(_buffer);
}

void SaveSystem::RemoveUnfinishedSaves() const {
    // Only the temporary names of keys this system knows: another program's "notes.save.tmp" in
    // the folder is none of its business.
    std::vector<std::string> targets;
    for (const auto& [key, save] : _allSaves) {
        const std::string name = key + _directorySettings.extension;
        if (IsSafeFileName(name)) targets.push_back(name);
    }
    for (std::size_t id = 0; id < _subFolders.size(); ++id) {
        try {
            const std::string folder = GetSubFolderPath(static_cast<int>(id));
            for (const std::string& path : SaveFile::RemoveUnfinished(folder, targets)) {
                engine::Log::Info("Removed " + path +
                                  ", left behind by a save that did not finish");
            }
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Unfinished saves could not be looked for: ") +
                               error.what());
        }
    }
}

void SaveSystem::DeleteSavesAt(const std::string& path) {
    // Defaults come first and apply even when the folder is missing. Any file a default writes
    // under the path is then removed with the rest.
    for (const auto& save : _saves)
        if (save) save->LoadDefault();
    std::error_code error;
    if (!fs::is_directory(path, error)) return;
    std::vector<std::string> files;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::error_code status;
        // Sub-folders are left out of the log list, although remove_all deletes them too.
        if (!it->is_directory(status))
            files.push_back((fs::path(path) / it->path().filename()).string());
    }
    std::sort(files.begin(), files.end());
    if (!files.empty() && _logEvents) {
        std::string text = "Next save files was deleted:\n";
        for (const std::string& file : files) text += file + '\n';
        engine::Log::Info(text);
    }
    fs::remove_all(path, error);
    if (error) engine::Log::Error("Saves at " + path + " could not be deleted: " + error.message());
}

}  // namespace tarnwick::Runtime::GameData::Saving
