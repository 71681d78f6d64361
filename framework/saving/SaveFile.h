#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::Runtime::GameData::Saving {

// The files saves live in, through FileSystem::Current(). Writing is crash-safe: the bytes go to a
// temporary file beside the target, which is flushed to the disk and then renamed over the target,
// and the folder is synced so that the rename itself survives. A crash at any moment leaves the old
// file or the new one, never a mix; at worst an unfinished temporary file stays behind for
// RemoveUnfinished.
class SaveFile {
public:
    // Larger files are refused before anything is read: no save comes near this.
    static constexpr std::int64_t kMaxBytes = std::int64_t{64} << 20;
    // Appended to a target's name for its temporary file.
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    // The whole content of a regular file. Throws std::runtime_error naming the path and the
    // reason: missing, not a regular file (a folder, a pipe, a link), unreadable, larger than
    // kMaxBytes. Opening never blocks, whatever stands at the path.
    static void Read(const std::string& path, std::vector<std::uint8_t>& out);

    // Replaces the file at `path` (which need not exist) with `bytes`. Whatever stands at the
    // temporary name first is removed, a folder with all in it (with a warning line); a link there
    // is removed, never written through. Throws std::runtime_error
    // naming the path and the reason; the old file is then untouched and no temporary file
    // stays behind, except when the failure comes after the rename, which the message says.
    // Now: Write syncs the folder itself. Later: the caller makes the rename durable with one
    // SyncRenames after several writes to the same folder; until then a crash may bring the old
    // file back (never a mix of the two).
    enum class FolderSync { Now, Later };
    static void Write(const std::string& path, std::span<const std::uint8_t> bytes,
                      FolderSync sync = FolderSync::Now);
    // Makes the renames done in `folder` durable. Throws std::runtime_error naming the folder.
    static void SyncRenames(const std::string& folder);

    // Whether `path` is a regular file holding exactly `bytes`. Anything that stops the check
    // (no file, not a regular file, unreadable) answers false. Never blocks.
    static bool Holds(const std::string& path, std::span<const std::uint8_t> bytes);

    // Creates the folder and its missing parents, each new one made durable in its parent, so
    // that the first save after a crash does not find its folder gone. A folder that exists is
    // fine. Throws std::runtime_error when something else is in the way or a new folder cannot
    // be synced.
    static void CreateFolders(const std::string& path);

    // Deletes the temporary files of the named targets (file names directly in `folder`) when
    // they are regular files: the leftovers of writes that a crash interrupted. Nothing else is
    // touched, whatever its name. Returns their paths; a folder that does not exist has none.
    static std::vector<std::string> RemoveUnfinished(const std::string& folder,
                                                     const std::vector<std::string>& targets);
};

}  // namespace tarnwick::Runtime::GameData::Saving
