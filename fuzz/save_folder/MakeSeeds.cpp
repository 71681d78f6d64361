// Writes the seed corpus of fuzz_save_folder: folders the save system itself saved, from a fresh
// player's to one with every kind of value, and from them the folders a crash, a full disk or a
// user's hand leave: leftovers of interrupted saves, truncated, empty and swapped files, a folder
// where a file belongs.
//   fuzz_save_folder_seeds <output folder>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "engine/services/Log.h"
#include "fuzz/save_folder/DataFolder.h"
#include "fuzz/save_folder/FolderInput.h"
#include "fuzz/save_folder/SaveSet.h"

namespace {

using save_fuzz::DataFolder;
using save_fuzz::FolderContents;
using save_fuzz::FolderEntry;
using save_fuzz::FolderInput;
using save_fuzz::SaveSet;

// The folder a game in the given state saves.
FolderContents Saved(int variant) {
    DataFolder data;
    SaveSet set;
    set.System().Initialize();
    set.Fill(variant);
    set.System().SaveAll();
    return FolderInput::Read(data.Slot());
}

FolderEntry Truncated(FolderEntry entry) {
    entry.bytes.resize(entry.bytes.size() / 2);
    return entry;
}

void WriteSeed(const std::string& folder, const std::string& name, const FolderContents& seed) {
    const std::vector<std::uint8_t> bytes = FolderInput::Join(seed);
    std::ofstream out(folder + "/" + name + ".bin", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the seed " + name);
}

void WriteSeeds(const std::string& folder) {
    const FolderContents fresh = Saved(0);
    const FolderContents full = Saved(1);
    const FolderContents rich = Saved(2);
    WriteSeed(folder, "saved_fresh", fresh);
    WriteSeed(folder, "saved_full", full);
    WriteSeed(folder, "saved_rich", rich);

    FolderContents leftovers = full;
    leftovers["level.save.tmp"] = Truncated(rich.at("level.save"));
    leftovers["unlocked.save.tmp"] = rich.at("unlocked.save");
    leftovers["level.save.damaged"] = Truncated(fresh.at("level.save"));
    leftovers["notes.txt"] = FolderEntry{false, {'k', 'e', 'e', 'p', '\n'}};
    WriteSeed(folder, "leftovers", leftovers);

    FolderContents damaged = rich;
    damaged["level.save"] = rich.at("progress.save");
    damaged["progress.save"] = Truncated(rich.at("progress.save"));
    damaged["unlocked.save"] = FolderEntry{};
    damaged["settings.save"] = FolderEntry{true, {}};
    WriteSeed(folder, "damaged_mix", damaged);

    FolderContents swapped = full;
    swapped["settings.save"] = full.at("profile.save");
    swapped["profile.save"] = full.at("settings.save");
    swapped["unlocked.save"] = full.at("level.save");
    swapped["progress.save"] = fresh.at("progress.save");
    WriteSeed(folder, "swapped_types", swapped);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    try {
        WriteSeeds(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
