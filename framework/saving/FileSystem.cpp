/*
 * Puts file operations behind a replaceable object, with open files held in a table under numeric
 * handles. A file goes through Create, Write, Flush and Close; Rename and FlushFolder then work on
 * paths. Failed system calls become FileError with the path and the system's message.
 */
#include "framework/saving/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tarnwick::Runtime::GameData::Saving {

namespace {

FileSystem* installed = nullptr;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw engine::FileError(what + " " + path + ": " + std::generic_category().message(error));
}

}  // namespace

FileSystem& FileSystem::Current() {
    static FileSystem disk;
    return installed != nullptr ? *installed : disk;
}

FileSystem* FileSystem::Use(FileSystem* system) {
    // Returns the previous system so the caller can restore it; null brings back the disk. The
    // pointer is not owned and must outlive its use.
    return std::exchange(installed, system);
}

engine::SafeFile& FileSystem::Opened(Handle file) {
    const auto found = _open.find(file);
    if (found == _open.end())
        throw std::logic_error("file handle " + std::to_string(file) + " is not open");
    return found->second;
}

FileSystem::Handle FileSystem::Create(const std::string& path) {
    const Handle handle = _next++;
    // If opening throws, nothing is stored and the handle number is simply skipped.
    _open.emplace(handle, engine::SafeFile::Open(path, engine::SafeFile::Access::CreateNew));
    return handle;
}

void FileSystem::Write(Handle file, std::span<const std::uint8_t> bytes) {
    Opened(file).Write(bytes);
}

void FileSystem::Flush(Handle file) {
    Opened(file).Sync();
}

void FileSystem::Close(Handle file) {
    // The entry leaves the table before closing, so the handle is gone even if Close throws.
    // Unknown or already closed handles are ignored, unlike in Write and Flush.
    auto node = _open.extract(file);
    if (node.empty()) return;
    node.mapped().Close();
}

void FileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot replace", to, errno);
}

bool FileSystem::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    Fail("cannot remove", path, errno);
}

void FileSystem::FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) Fail("cannot open the folder", folder, errno);
    const int result = ::fsync(fd);
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result != 0) Fail("cannot flush the folder", folder, error);
}

bool FileSystem::MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    const int error = errno;
    struct stat info {};
    // An existing folder, or a link to one, gives false; a plain file of that name fails with the
    // saved mkdir error, which stat cannot disturb.
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return false;
    Fail("cannot make the folder", path, error);
}

std::vector<std::uint8_t> FileSystem::ReadWhole(const std::string& path, std::int64_t maxBytes) {
    return engine::SafeFile::ReadWhole(path, maxBytes);
}

}  // namespace tarnwick::Runtime::GameData::Saving
