// The game started on a save folder with one file damaged in each way a disk, a crash or a person
// can damage it. Each time it must start, write one clear error line naming the save, keep the
// other save's values, and play a level to its end.
//
// Two cases need a file the game cannot read or a folder it cannot write. Root reads and writes
// everything, so when the tests run as root the game is started as `nobody` (setpriv, every group
// and capability dropped) on a folder that `nobody` owns; as any other user it runs as that user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/tower/ScratchFolder.h"
#include "tests/app/tower/reliability/ChildProcess.h"
#include "tests/app/tower/reliability/GameProgress.h"
#include "tests/app/tower/reliability/SaveFolder.h"

namespace tower::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// The saves a player has after the first two levels, with both switches turned off: values
// that differ from every default, so a save that was kept is told from one that was reset.
const engine::Boxed kProgress(engine::BoxedArray{
    engine::Boxed(0), engine::Boxed(0), engine::Boxed(2), engine::Boxed(2), engine::Boxed(false)});
const engine::Boxed kSettings(engine::BoxedArray{
    engine::Boxed(0), engine::Boxed(0), engine::Boxed(false), engine::Boxed(false),
    engine::Boxed(false), engine::Boxed(true), engine::Boxed(false)});
const std::array<bool, GameProgress::kSwitches> kSwitchesSaved{false, false, false, true, false};
const std::array<bool, GameProgress::kSwitches> kSwitchesDefault{true, true, true, true, true};

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Damage {
    const char* name;
    // Damages the file at the path (the folder holds both good saves beforehand).
    std::function<void(const fs::path& file)> apply;
    // The game must run without the rights a person has over their own files.
    bool unprivileged = false;
    // The damage is to the folder: both saves load, no save can be written.
    bool folderOnly = false;
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"Truncated",
         [](const fs::path& file) {
             std::vector<std::uint8_t> bytes = ReadBytes(file);
             bytes.resize(bytes.size() / 2);
             WriteBytes(file, bytes);
         }},
        {"ZeroLength", [](const fs::path& file) { WriteBytes(file, {}); }},
        {"RandomBytes",
         [](const fs::path& file) {
             std::mt19937 random(15);
             std::vector<std::uint8_t> bytes(ReadBytes(file).size());
             for (auto& b : bytes) b = std::uint8_t(random());
             WriteBytes(file, bytes);
         }},
        {"WrongRootType",
         [](const fs::path& file) { WriteBytes(file, EncodeSave(engine::Boxed("level 3"))); }},
        {"TooShortForTheElements",
         [](const fs::path& file) {
             WriteBytes(file, EncodeSave(engine::Boxed(engine::BoxedArray{
                                  engine::Boxed(0), engine::Boxed(0), engine::Boxed(1)})));
         }},
        {"DirectoryInstead",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directories(file / "inside");
         }},
        {"Unreadable", [](const fs::path& file) { fs::permissions(file, fs::perms::none); }, true},
        {"FolderNotWritable",
         [](const fs::path& file) {
             fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                     fs::perms::group_read | fs::perms::group_exec |
                                                     fs::perms::others_read |
                                                     fs::perms::others_exec);
         },
         true, true},
    };
    return damages;
}

struct Case {
    const Damage* damage;
    // The save that is damaged; the other one must be kept.
    const char* file;
};

bool IsProgress(const Case& c) {
    return std::string_view(c.file) == GameProgress::kProgressFile;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Damage& damage : Damages()) {
        cases.push_back({&damage, GameProgress::kProgressFile});
        if (!damage.folderOnly) cases.push_back({&damage, GameProgress::kSettingsFile});
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.damage->name) + (info.param.damage->folderOnly ? ""
                                                   : IsProgress(info.param)      ? "Progress"
                                                                                 : "Settings");
}

void GiveToNobody(const fs::path& root) {
    ASSERT_EQ(::chown(root.c_str(), kNobody, kNoGroup), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNoGroup), 0) << entry.path();
}

class DamagedSaveFolder : public ::testing::TestWithParam<Case> {
protected:
    ScratchFolder _scratch{std::string("damaged-") + CaseName({GetParam(), 0})};
    fs::path _data = _scratch.Path() / "data";
    fs::path _saves = _data / GameProgress::kSaveFolder;
    std::string _stderr = _scratch / "stderr.txt";

    ChildProcess StartGame(bool unprivileged) {
        std::vector<std::string> game = {TOWER_PROGRAM, "--headless", "--autoplay",
                                         "--levels",    "1",          "--seed",
                                         "42",          "--data-dir", _data.string()};
        if (!unprivileged || ::geteuid() != 0) return ChildProcess(game[0], Tail(game), _stderr);
        const std::string setpriv = "/usr/bin/setpriv";
        EXPECT_TRUE(fs::exists(setpriv)) << "running as root, the case needs " << setpriv;
        // The build tree may sit where `nobody` cannot reach (a checkout under /root): the game
        // runs from a copy inside the folder it is given.
        const fs::path program = _scratch.Path() / "tower";
        fs::copy_file(game[0], program, fs::copy_options::overwrite_existing);
        game[0] = program.string();
        GiveToNobody(_scratch.Path());
        // Fontconfig keeps its cache under HOME; nobody's is not writable.
        std::vector<std::string> args = {"--reuid=65534",  "--regid=65534",
                                         "--clear-groups", "--inh-caps=-all",
                                         "/usr/bin/env",   "HOME=" + _scratch.Path().string()};
        args.insert(args.end(), game.begin(), game.end());
        return ChildProcess(setpriv, args, _stderr);
    }

    static std::vector<std::string> Tail(const std::vector<std::string>& all) {
        return {all.begin() + 1, all.end()};
    }
};

TEST_P(DamagedSaveFolder, TheGameSaysSoOnceKeepsTheOtherSaveAndGoesOn) {
    const Case& c = GetParam();
    fs::create_directories(_saves);
    WriteBytes(_saves / GameProgress::kProgressFile, EncodeSave(kProgress));
    WriteBytes(_saves / GameProgress::kSettingsFile, EncodeSave(kSettings));
    const fs::path damaged = _saves / c.file;
    const std::vector<std::uint8_t> progressBefore =
        ReadBytes(_saves / GameProgress::kProgressFile);
    const std::vector<std::uint8_t> settingsBefore =
        ReadBytes(_saves / GameProgress::kSettingsFile);
    c.damage->apply(damaged);

    ChildProcess game = StartGame(c.damage->unprivileged);
    ASSERT_TRUE(game.ReadToEnd(300s)) << "the game did not end";
    EXPECT_TRUE(ExitedWith(game.Wait(), 0)) << DescribeStatus(game.Wait());

    // One clear line: it names the save. A folder that takes no file is told once for each
    // save that has something new to write, as the player's record has after a level.
    const std::vector<std::string> errors = LinesStarting(_stderr, "[error]");
    const std::string key = std::string(c.file).substr(0, std::string(c.file).find('.'));
    if (c.damage->folderOnly) {
        ASSERT_FALSE(errors.empty());
        std::set<std::string> told;
        bool namesKey = false;
        for (const std::string& line : errors) {
            EXPECT_EQ(line.find('\n'), std::string::npos);
            // "Save with key K was not saved..." or "Saves with keys K1, K2 and K3 were...".
            const std::size_t one = line.find("Save with key ");
            const std::size_t many = line.find("Saves with keys ");
            ASSERT_TRUE(one != std::string::npos || many != std::string::npos) << line;
            const std::size_t from = one != std::string::npos ? one + 14 : many + 16;
            const std::size_t to = line.find(one != std::string::npos ? " was " : " were ", from);
            // The names are joined by ", " and " and ": commas become spaces, and the word
            // "and" is no key.
            std::string names = line.substr(from, to - from);
            std::replace(names.begin(), names.end(), ',', ' ');
            std::istringstream words(names);
            for (std::string named; words >> named;) {
                if (named == "and") continue;
                EXPECT_TRUE(told.insert(named).second) << "told twice: " << line;
                namesKey = namesKey || named == key;
            }
        }
        EXPECT_TRUE(namesKey) << ::testing::PrintToString(errors);
    } else {
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(key), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    }

    // It goes on: the level is played to its end, from where the progress says.
    ASSERT_FALSE(game.Lines().empty()) << "no summary line";
    const auto level = LevelLine::Parse(game.Lines().back());
    ASSERT_TRUE(level) << game.Lines().back();
    const bool progressKept = c.damage->folderOnly || !IsProgress(c);
    EXPECT_EQ(level->level, progressKept ? 3 : 1) << game.Lines().back();

    // The other save holds what it held; the damaged one holds the game's fresh values and the
    // damaged bytes are kept aside.
    fs::permissions(_saves, fs::perms::owner_all, fs::perm_options::add);
    const SaveFolder folder = SaveFolder::Read(_saves);
    EXPECT_TRUE(folder.undecodable.empty());
    std::string why;
    const std::optional<GameProgress> after = GameProgress::From(folder, why);
    ASSERT_TRUE(after) << why;
    if (c.damage->folderOnly) {
        EXPECT_EQ(ReadBytes(_saves / GameProgress::kProgressFile), progressBefore);
        EXPECT_EQ(ReadBytes(_saves / GameProgress::kSettingsFile), settingsBefore);
        return;
    }
    if (IsProgress(c)) {
        EXPECT_EQ(after->switches, kSwitchesSaved);
    } else {
        EXPECT_EQ(after->switches, kSwitchesDefault);
        EXPECT_GE(after->levelsCompleted, 2);
    }
    EXPECT_TRUE(fs::exists(fs::symlink_status(damaged.string() + ".damaged")))
        << "the damaged file was not kept aside";
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedSaveFolder, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace tower::testing
