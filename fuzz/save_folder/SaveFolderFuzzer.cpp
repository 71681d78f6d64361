// libFuzzer target for the save system's start-up load of a whole slot folder. The input is the
// folder (FolderInput); two save systems in turn then use it, as two runs of the game would:
//   1. starts on the fuzzed folder: every saveable loads its file or takes its defaults, and a
//      file that existed and did not load costs one error line and is set aside; leftovers of
//      interrupted saves are gone and nothing else in the folder changes. Then it saves all,
//      without an error line: whatever loaded can be written again.
//   2. starts on what the first wrote: everything loads, without an error line, and what it
//      would save is what it loaded, byte for byte.
// A broken promise aborts with what was expected, which libFuzzer reports as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"
#include "framework/saving/Core.h"
#include "framework/saving/SaveSystem.h"
#include "fuzz/save_folder/DataFolder.h"
#include "fuzz/save_folder/FolderInput.h"
#include "fuzz/save_folder/SaveSet.h"

namespace {

using engine::LogLevel;
using engine::LogLine;
using save_fuzz::DataFolder;
using save_fuzz::FolderContents;
using save_fuzz::FolderEntry;
using save_fuzz::FolderInput;
using save_fuzz::SaveSet;

// An item of the collection that is not a number is kept as an empty item, saved as an empty
// key, and that key is absent from the registry at the next start.
constexpr std::string_view kEmptyItemLine = "Item with key , in object unlocked, is absent";

[[noreturn]] void Fail(const std::string& what, const std::vector<LogLine>& lines) {
    std::fprintf(stderr, "save folder fuzzer: %s\n", what.c_str());
    for (const LogLine& line : lines)
        std::fprintf(stderr, "  [%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
    std::abort();
}

std::string FileOf(std::string_view key) {
    return std::string(key) + ".save";
}

std::vector<std::string> Errors(const std::vector<LogLine>& lines) {
    std::vector<std::string> errors;
    for (const LogLine& line : lines)
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

int CountStarting(const std::vector<std::string>& errors, std::string_view prefix) {
    int count = 0;
    for (const std::string& error : errors)
        if (error.starts_with(prefix)) ++count;
    return count;
}

// Checks one saveable after the first start and records in `expected` what its load does to the
// folder. Returns how many error lines it accounts for.
// Moves `from`, and everything under it when it is a folder, to `to` in the model.
void MoveInModel(FolderContents& folder, const std::string& from, const std::string& to) {
    FolderContents moved;
    for (auto it = folder.begin(); it != folder.end();) {
        const std::string& name = it->first;
        if (name == from || name.starts_with(from + "/")) {
            moved[to + name.substr(from.size())] = it->second;
            it = folder.erase(it);
        } else {
            ++it;
        }
    }
    folder.merge(moved);
}

// The newest damaged copy takes <file>.damaged; one already there moves to the first free
// numbered name, or is replaced when every number is taken.
void SetAside(FolderContents& folder, const std::string& aside, const FolderEntry& damaged) {
    if (folder.contains(aside)) {
        std::string older;
        for (int n = 1; n <= tarnwick::Runtime::GameData::Saving::SaveSystem::kMaxDamagedCopies &&
                        older.empty();
             ++n) {
            const std::string candidate = aside + "." + std::to_string(n);
            if (!folder.contains(candidate)) older = candidate;
        }
        if (older.empty()) {
            std::erase_if(folder, [&aside](const auto& entry) {
                return entry.first == aside || entry.first.starts_with(aside + "/");
            });
        } else {
            MoveInModel(folder, aside, older);
        }
    }
    folder[aside] = damaged;
}

int CheckFirstLoad(const SaveSet& set, std::string_view key, const std::vector<LogLine>& lines,
                   FolderContents& expected) {
    const std::string file = FileOf(key);
    const std::vector<std::string> errors = Errors(lines);
    const std::string prefix = "Save with key " + std::string(key) + " ";
    const int named = CountStarting(errors, prefix);
    const bool loaded = set.Top(key).SuccessfulyLoaded();
    const auto given = expected.find(file);
    if (given == expected.end()) {
        if (loaded || named != 0 || !set.AtDefaults(key))
            Fail(file + " is missing: wanted the defaults and no error line", lines);
        return 0;
    }
    if (loaded) {
        if (named != 0) Fail(file + " loaded but has an error line", lines);
        return 0;
    }
    const std::string setAside = prefix + "could not be read and takes its default values: ";
    if (named != 1 || CountStarting(errors, setAside) != 1 || !set.AtDefaults(key))
        Fail(file + " did not load: wanted its defaults and one error line", lines);
    const FolderEntry damaged = given->second;
    expected.erase(given);
    SetAside(expected, file + ".damaged", damaged);
    return 1;
}

// What the first start must leave: every file as it was except the leftovers of interrupted
// saves, which are gone, and the files that did not load, which are set aside.
void CheckFirstStart(const SaveSet& set, const FolderContents& given, const FolderContents& now,
                     const std::vector<LogLine>& lines) {
    FolderContents expected = given;
    std::erase_if(expected, [](const auto& entry) { return entry.first.ends_with(".save.tmp"); });
    int accounted = 0;
    for (std::string_view key : SaveSet::kKeys)
        accounted += CheckFirstLoad(set, key, lines, expected);
    const std::vector<std::string> errors = Errors(lines);
    if (set.Top("unlocked").SuccessfulyLoaded())
        accounted += CountStarting(errors, "Item with key ");
    if (accounted != static_cast<int>(errors.size()))
        Fail("an error line that no saveable accounts for", lines);
    if (now != expected) Fail("the folder changed in ways the loads do not explain", lines);
}

void CheckSaveAll(const FolderContents& now, const std::vector<LogLine>& lines) {
    if (!Errors(lines).empty()) Fail("saving everything logged an error line", lines);
    for (const auto& [name, entry] : now)
        if (name.ends_with(".tmp")) Fail(name + " stays behind after saving", lines);
    for (std::string_view key : SaveSet::kKeys) {
        const auto file = now.find(FileOf(key));
        if (file == now.end() || file->second.isFolder) Fail(FileOf(key) + " was not saved", lines);
    }
}

// The bytes a save of the saveable would write now.
std::vector<std::uint8_t> FileBytes(SaveSet& set, std::string_view key) {
    std::vector<std::uint8_t> bytes;
    tarnwick::Runtime::GameData::Saving::Core::binaryFormatter().Serialize(
        set.Top(key).GetFileWithoutType(), bytes);
    return bytes;
}

// The first run: start on the fuzzed folder, then save everything. Returns the empty items the
// collection kept.
int FirstRun(const DataFolder& data, const FolderContents& given) {
    engine::ScopedLogCapture log;
    SaveSet set;
    set.System().Initialize();
    CheckFirstStart(set, given, FolderInput::Read(data.Slot()), log->Lines());
    const int emptyItems = set.EmptyItems();
    log->Clear();
    set.System().SaveAll();
    CheckSaveAll(FolderInput::Read(data.Slot()), log->Lines());
    return emptyItems;
}

// The second run: everything the first saved loads and would be saved again unchanged; only a
// collection that held empty items loses them, one error line each.
void SecondRun(const DataFolder& data, int emptyItems) {
    engine::ScopedLogCapture log;
    const FolderContents saved = FolderInput::Read(data.Slot());
    SaveSet set;
    set.System().Initialize();
    const std::vector<std::string> errors = Errors(log->Lines());
    if (static_cast<int>(errors.size()) != emptyItems ||
        CountStarting(errors, kEmptyItemLine) != emptyItems)
        Fail("loading what was saved logged unexpected error lines", log->Lines());
    for (std::string_view key : SaveSet::kKeys) {
        if (!set.Top(key).SuccessfulyLoaded())
            Fail(FileOf(key) + " as saved does not load again", log->Lines());
        if (emptyItems > 0 && key == "unlocked") continue;
        if (FileBytes(set, key) != saved.at(FileOf(key)).bytes)
            Fail(FileOf(key) + " loads as something else than was saved", log->Lines());
    }
    if (FolderInput::Read(data.Slot()) != saved)
        Fail("loading what was saved changed the folder", log->Lines());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FolderContents given = FolderInput::Split(std::span<const std::uint8_t>(data, size));
    DataFolder folder;
    FolderInput::Write(folder.Slot(), given);
    const int emptyItems = FirstRun(folder, given);
    SecondRun(folder, emptyItems);
    return 0;
}
