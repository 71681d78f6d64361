#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/files/SafeFile.h"

namespace tarnwick::Runtime::GameData::Saving {

// The file operations the save path goes through, one call each, so that tests can watch and
// break every one of them: what a crash may keep or lose depends on their order. This base does
// them on the real disk through engine::SafeFile; a test installs its own with Use. Every
// operation throws engine::FileError naming the path and the reason.
class FileSystem {
public:
    using Handle = int;

    FileSystem() = default;
    virtual ~FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // A new regular file, opened for writing; fails when anything stands at the path.
    virtual Handle Create(const std::string& path);
    virtual void Write(Handle file, std::span<const std::uint8_t> bytes);
    // The file's bytes to the disk.
    virtual void Flush(Handle file);
    // Always releases the handle, even when it throws.
    virtual void Close(Handle file);
    // Replaces whatever file stands at `to`.
    virtual void Rename(const std::string& from, const std::string& to);
    // A file or link; false when nothing was there.
    virtual bool Remove(const std::string& path);
    // Makes the renames, removals and new entries in the folder durable.
    virtual void FlushFolder(const std::string& folder);
    // One folder whose parent exists; false when the folder was already there.
    virtual bool MakeFolder(const std::string& path);
    // The whole regular file; refuses a larger one before reading it.
    virtual std::vector<std::uint8_t> ReadWhole(const std::string& path, std::int64_t maxBytes);

    // The file system in use: the one given to Use, else the disk.
    static FileSystem& Current();
    // Installs `system` (none: the disk again) and returns the one it replaces.
    static FileSystem* Use(FileSystem* system);

private:
    engine::SafeFile& Opened(Handle file);

    std::map<Handle, engine::SafeFile> _open;
    Handle _next = 1;
};

}  // namespace tarnwick::Runtime::GameData::Saving
