// Every state a power loss can leave a save-all in, checked one by one. A kill lands in the middle
// of a write only rarely; here the save-all's file operations are recorded through the seam, and
// from every prefix of them (the moment of the crash) every state the disk may then hold is built:
// what a flush made durable is kept, and of each operation since (a new file, its bytes, a rename,
// a removal, a new folder) the disk may have kept any subset. The save system is then started on
// each state, which must load every key as it was before the save-all or as the save-all wrote
// it, with no error line, and no key that existed before may be lost.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "framework/saving/SaveSystem.h"
#include "tests/framework/saving/RecordingFileSystem.h"
#include "tests/framework/saving/SaveFixture.h"
#include "tests/framework/saving/SaveStreams.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using saving_test::IntSave;
using saving_test::ReadBytes;
using saving_test::WriteBytes;
using Op = saving_test::RecordingFileSystem::Op;
using Record = saving_test::RecordingFileSystem::Record;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

// What a folder tree holds, by path below its root: a folder (no bytes) or a file's inode.
struct DiskState {
    std::set<std::string> folders;
    std::map<std::string, int> files;
    std::map<int, std::vector<std::uint8_t>> inodes;
};

std::string Below(const std::string& root, const std::string& path) {
    return fs::path(path).lexically_relative(root).lexically_normal().string();
}

std::string Parent(const std::string& relative) {
    const std::string parent = fs::path(relative).parent_path().string();
    return parent.empty() ? "." : parent;
}

DiskState Snapshot(const std::string& root) {
    DiskState state;
    int inode = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = Below(root, entry.path().string());
        if (entry.is_directory()) {
            state.folders.insert(relative);
        } else {
            state.files[relative] = ++inode;
            state.inodes[inode] = ReadBytes(entry.path().string());
        }
    }
    return state;
}

// The recorded operations below the root, and what each depends on to be durable.
class Crash {
public:
    Crash(const std::string& root, const std::vector<Record>& records) {
        for (const Record& r : records) {
            if (r.failed || r.op == Op::Read || r.op == Op::Close) continue;
            Step step{r.op, Below(root, r.path), r.to.empty() ? "" : Below(root, r.to), r.bytes, 0};
            _steps.push_back(step);
        }
        // A file's bytes belong to the inode its latest creation made.
        std::map<std::string, int> created;
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            Step& step = _steps[i];
            if (step.op == Op::Create) created[step.path] = kFirstNewInode + static_cast<int>(i);
            if (step.op == Op::Create || step.op == Op::Write || step.op == Op::Flush ||
                step.op == Op::Rename)
                step.inode = created.contains(step.path) ? created[step.path] : 0;
        }
    }

    std::size_t Size() const { return _steps.size(); }

    // Operations before `crash` that no later flush before it made durable: the disk may have
    // kept or lost each of them.
    std::vector<std::size_t> Pending(std::size_t crash) const {
        std::vector<std::size_t> pending;
        for (std::size_t i = 0; i < crash; ++i)
            if (ChangesTheDisk(_steps[i].op) && !Durable(i, crash)) pending.push_back(i);
        return pending;
    }

    // The state after a crash before operation `crash`, with the pending operations in `kept`
    // applied and the other pending ones lost.
    DiskState StateAt(const DiskState& before, std::size_t crash,
                      const std::set<std::size_t>& kept) const {
        DiskState state = before;
        for (std::size_t i = 0; i < crash; ++i) {
            if (!ChangesTheDisk(_steps[i].op)) continue;
            if (!Durable(i, crash) && !kept.contains(i)) continue;
            Apply(_steps[i], state);
        }
        return state;
    }

private:
    struct Step {
        Op op;
        std::string path;
        std::string to;
        std::vector<std::uint8_t> bytes;
        int inode;
    };
    static constexpr int kFirstNewInode = 1000;

    static bool ChangesTheDisk(Op op) {
        return op == Op::Create || op == Op::Write || op == Op::Rename || op == Op::Remove ||
               op == Op::MakeFolder;
    }

    // A file's bytes are durable once the file was flushed; a name in a folder (a new file, a
    // rename, a removal, a new folder) once that folder was.
    bool Durable(std::size_t i, std::size_t crash) const {
        const Step& step = _steps[i];
        for (std::size_t j = i + 1; j < crash; ++j) {
            const Step& later = _steps[j];
            if (step.op == Op::Write) {
                if (later.op == Op::Flush && later.inode == step.inode) return true;
            } else if (later.op == Op::FlushFolder) {
                const std::string& name = step.op == Op::Rename ? step.to : step.path;
                if (later.path == Parent(name)) return true;
            }
        }
        return false;
    }

    static void Apply(const Step& step, DiskState& state) {
        switch (step.op) {
            case Op::Create:
                state.files[step.path] = step.inode;
                break;
            case Op::Write: {
                auto& bytes = state.inodes[step.inode];
                bytes.insert(bytes.end(), step.bytes.begin(), step.bytes.end());
                break;
            }
            case Op::Rename: {
                // The new name may reach the disk without the creation of the old one: the
                // inode is known either way.
                const auto found = state.files.find(step.path);
                const int inode = found != state.files.end() ? found->second : step.inode;
                if (inode == 0) break;
                if (found != state.files.end()) state.files.erase(found);
                state.files[step.to] = inode;
                break;
            }
            case Op::Remove:
                state.files.erase(step.path);
                break;
            case Op::MakeFolder:
                state.folders.insert(step.path);
                break;
            default:
                break;
        }
    }

    std::vector<Step> _steps;
};

// Writes the state below `root`: what stands in a folder that did not survive is gone with it.
void Materialize(const DiskState& state, const std::string& root) {
    fs::remove_all(root);
    fs::create_directories(root);
    const auto survives = [&](const std::string& relative) {
        for (fs::path p = fs::path(relative).parent_path(); !p.empty(); p = p.parent_path())
            if (!state.folders.contains(p.string())) return false;
        return true;
    };
    for (const std::string& folder : state.folders)  // sorted: parents first
        if (survives(folder)) fs::create_directory(fs::path(root) / folder);
    for (const auto& [relative, inode] : state.files) {
        if (!survives(relative)) continue;
        const auto bytes = state.inodes.find(inode);
        WriteBytes((fs::path(root) / relative).string(),
                   bytes == state.inodes.end() ? std::vector<std::uint8_t>{} : bytes->second);
    }
}

struct Key {
    std::string name;
    // Absent: no file before the save-all.
    std::optional<std::int32_t> before;
    std::int32_t after;
};

struct Scenario {
    const char* name;
    std::vector<Key> keys;
    // Whether the slot folder exists before the save-all.
    bool folderExists;
};

constexpr std::int32_t kDefault = -100;

struct Tally {
    int states = 0;
    int lost = 0;
    int wrong = 0;
    int errorLines = 0;
};

// Starts a save system on the data folder and checks what each key loads.
void CheckStart(const std::string& data, const Scenario& scenario, Tally& tally,
                const std::string& trace) {
    engine::Paths::SetPersistentDataPath(data);
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    std::vector<IntSave*> saves;
    auto& system = runtime.Assets().Create<SaveSystem>("save_system");
    for (const Key& key : scenario.keys) {
        auto& save = runtime.Assets().Create<IntSave>(key.name);
        save._saveID.useGUID = false;
        save._saveID._saveID = key.name;
        save.defaultValue = kDefault;
        system._saves.emplace_back(save);
        saves.push_back(&save);
    }
    system.Initialize();
    for (std::size_t i = 0; i < scenario.keys.size(); ++i) {
        const Key& key = scenario.keys[i];
        const std::int32_t loaded = saves[i]->File();
        const bool asBefore = key.before ? loaded == *key.before : loaded == kDefault;
        if (key.before && loaded == kDefault) {
            ++tally.lost;
            ADD_FAILURE() << trace << ": " << key.name << " lost";
        } else if (!asBefore && loaded != key.after) {
            ++tally.wrong;
            ADD_FAILURE() << trace << ": " << key.name << " loads " << loaded;
        }
    }
    for (const std::string& line : log->Texts(LogLevel::Error)) {
        ++tally.errorLines;
        ADD_FAILURE() << trace << ": " << line;
    }
}

Tally CheckEveryCrashState(const Scenario& scenario) {
    saving_test::DataFolder folder;
    const std::string root = folder.Path();
    const std::string slot = folder.Slot();
    if (scenario.folderExists) fs::create_directories(slot);
    for (const Key& key : scenario.keys)
        if (key.before)
            WriteBytes(slot + key.name + ".save", saving_test::BoxedIntStream(*key.before));
    const DiskState before = Snapshot(root);

    std::vector<Record> records;
    {
        engine::ScopedLogCapture quiet;
        engine::Runtime runtime;
        auto& system = runtime.Assets().Create<SaveSystem>("save_system");
        for (const Key& key : scenario.keys) {
            auto& save = runtime.Assets().Create<IntSave>(key.name);
            save._saveID.useGUID = false;
            save._saveID._saveID = key.name;
            save.Set(key.after);
            system._saves.emplace_back(save);
            system.AddSavedItem(save);
        }
        saving_test::RecordingFileSystem files;
        system.SaveAll();
        records = files.Records();
    }
    const Crash crash(root, records);
    EXPECT_GT(crash.Size(), 0u);

    Tally tally;
    const std::string state = root + "-state";
    for (std::size_t at = 0; at <= crash.Size(); ++at) {
        const std::vector<std::size_t> pending = crash.Pending(at);
        EXPECT_LE(pending.size(), 16u) << "too many subsets to walk";
        for (std::uint32_t mask = 0; mask < (1u << pending.size()); ++mask) {
            std::set<std::size_t> kept;
            for (std::size_t b = 0; b < pending.size(); ++b)
                if (mask & (1u << b)) kept.insert(pending[b]);
            Materialize(crash.StateAt(before, at, kept), state);
            ++tally.states;
            CheckStart(state, scenario, tally,
                       std::string(scenario.name) + ", crash before operation " +
                           std::to_string(at) + ", kept " + std::to_string(mask));
        }
    }
    fs::remove_all(state);
    engine::Paths::SetPersistentDataPath(root);
    std::printf("crash states, %s: %d states checked, %d lost, %d wrong, %d error lines\n",
                scenario.name, tally.states, tally.lost, tally.wrong, tally.errorLines);
    return tally;
}

class CrashStatesTest : public testing::TestWithParam<Scenario> {};

TEST_P(CrashStatesTest, EveryStateLoadsTheOldSaveOrTheNewOneAndLosesNoKey) {
    const Tally tally = CheckEveryCrashState(GetParam());
    EXPECT_GT(tally.states, 1);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.wrong, 0);
    EXPECT_EQ(tally.errorLines, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SaveAlls, CrashStatesTest,
    testing::Values(Scenario{"a first save", {{"progress", std::nullopt, 7}}, true},
                    Scenario{"a save over an old one", {{"progress", 3, 7}}, true},
                    Scenario{"a save with a new folder", {{"progress", std::nullopt, 7}}, false},
                    Scenario{"two keys at once", {{"progress", 3, 7}, {"settings", 1, 0}}, true}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.name)) name += (c == ' ' || c == ',') ? '_' : c;
        return name;
    });

}  // namespace
