#include "framework/saving/SaveFile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/files/SafeFile.h"
#include "engine/services/Log.h"
#include "framework/saving/FileSystem.h"

namespace tarnwick::Runtime::GameData::Saving {

namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) {
    // A bare file name has an empty parent, which open would reject, so it becomes the current
    // folder.
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Whatever stands at the temporary name is in the way of this save: the leftover of one that was
// cut short, a link (never written through: it could point anywhere), a pipe, or a folder, which
// would otherwise block every save of its key.
void ClearTemporary(FileSystem& files, const std::string& temporary) {
    try {
        files.Remove(temporary);
        return;
    } catch (const engine::FileError&) {
        std::error_code status;
        if (!fs::is_directory(fs::symlink_status(temporary, status))) throw;
    }
    std::error_code removal;
    fs::remove_all(temporary, removal);
    if (removal) throw engine::FileError("cannot remove " + temporary + ": " + removal.message());
    engine::Log::Warning("Removed the folder " + temporary +
                         ", which stood where a save writes its temporary file");
}

// Writes the temporary file and flushes it to the disk before anything may rename it: a rename
// that reaches the disk before the bytes would leave an empty or partial file at the target.
void WriteTemporary(FileSystem& files, const std::string& temporary,
                    std::span<const std::uint8_t> bytes) {
    ClearTemporary(files, temporary);
    const FileSystem::Handle file = files.Create(temporary);
    try {
        files.Write(file, bytes);
        files.Flush(file);
    } catch (...) {
        try {
            files.Close(file);
        } catch (const engine::FileError&) {
            // The first failure is the one to tell.
        }
        throw;
    }
    files.Close(file);
}

void RemoveQuietly(FileSystem& files, const std::string& path) {
    try {
        files.Remove(path);
    } catch (const engine::FileError&) {
        // The write already failed; a leftover temporary file is cleared at the next start.
    }
}

std::string ErrorText(const std::exception& error) {
    return error.what();
}

}  // namespace

void SaveFile::Read(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    out = FileSystem::Current().ReadWhole(path, kMaxBytes);
}

bool SaveFile::Holds(const std::string& path, std::span<const std::uint8_t> bytes) {
    try {
        engine::SafeFile file = engine::SafeFile::Open(path, engine::SafeFile::Access::Read);
        // A longer file that starts with these bytes does not hold them.
        if (file.Size() != static_cast<std::int64_t>(bytes.size())) return false;
        // In chunks on the stack: a game that saves every frame compares every frame.
        std::uint8_t chunk[4096];
        std::size_t done = 0;
        while (done < bytes.size()) {
            const std::size_t n =
                file.Read(std::span(chunk, std::min(sizeof chunk, bytes.size() - done)));
            if (n == 0) return false;  // shorter than it was a moment ago
            if (!std::equal(chunk, chunk + n, bytes.begin() + static_cast<std::ptrdiff_t>(done)))
                return false;
            done += n;
        }
        return true;
    } catch (const engine::FileError&) {
        return false;
    }
}

void SaveFile::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                     FolderSync sync) {
    FileSystem& files = FileSystem::Current();
    const std::string temporary = path + std::string(kTemporarySuffix);
    try {
        WriteTemporary(files, temporary, bytes);
    } catch (const std::exception& error) {
        RemoveQuietly(files, temporary);
        throw std::runtime_error("cannot write " + temporary + ": " + ErrorText(error));
    }
    try {
        files.Rename(temporary, path);
    } catch (const std::exception& error) {
        RemoveQuietly(files, temporary);
        throw std::runtime_error("cannot replace " + path + ": " + ErrorText(error));
    }
    if (sync == FolderSync::Later) return;
    try {
        files.FlushFolder(FolderOf(path));
    } catch (const std::exception& error) {
        throw std::runtime_error(path +
                                 " was replaced, but its folder could not be synced, so a "
                                 "crash may still bring the old file back: " +
                                 ErrorText(error));
    }
}

void SaveFile::SyncRenames(const std::string& folder) {
    try {
        FileSystem::Current().FlushFolder(folder);
    } catch (const std::exception& error) {
        throw std::runtime_error("the folder " + folder +
                                 " could not be synced: " + ErrorText(error));
    }
}

void SaveFile::CreateFolders(const std::string& path) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path folder = fs::path(path).lexically_normal(); !folder.empty();
         folder = folder.parent_path()) {
        if (folder.filename().empty()) continue;  // a trailing slash
        if (fs::exists(folder, error)) break;
        missing.push_back(folder);
        if (folder == folder.parent_path()) break;
    }
    FileSystem& files = FileSystem::Current();
    // Outermost first; each new one made durable in its parent before anything goes into it.
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        files.MakeFolder(made->string());
        const fs::path parent = made->parent_path();
        try {
            files.FlushFolder(parent.empty() ? std::string(".") : parent.string());
        } catch (const std::exception& failure) {
            throw std::runtime_error("the new folder " + made->string() +
                                     " could not be synced: " + ErrorText(failure));
        }
    }
}

std::vector<std::string> SaveFile::RemoveUnfinished(const std::string& folder,
                                                    const std::vector<std::string>& targets) {
    std::vector<std::string> removed;
    FileSystem& files = FileSystem::Current();
    for (const std::string& target : targets) {
        const std::string temporary =
            (fs::path(folder) / (target + std::string(kTemporarySuffix))).string();
        std::error_code status;
        if (!fs::is_regular_file(fs::symlink_status(temporary, status))) continue;
        try {
            if (files.Remove(temporary)) removed.push_back(temporary);
        } catch (const engine::FileError&) {
            // It stays until a save of its key clears it.
        }
    }
    return removed;
}

}  // namespace tarnwick::Runtime::GameData::Saving
