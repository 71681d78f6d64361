/*
 * Reads, compares and replaces files through POSIX calls, and turns their error numbers into
 * exceptions that name the path. A write passes through ClearTemporary, WriteTemporary, rename and
 * then SyncFolder, and that order carries the crash guarantee: the bytes must be on the disk
 * before the rename makes them visible. The helpers return an errno value, with 0 for success, so
 * that the public methods can clean up before they throw. No state is kept between calls, and
 * Descriptor closes what a function opened, also when an exception leaves it.
 */
#include "framework/saving/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/services/Log.h"

namespace tarnwick::Runtime::GameData::Saving {

namespace {

namespace fs = std::filesystem;

// Takes the error number as an argument, so a caller can store errno before clean-up calls such as
// unlink overwrite it.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw std::runtime_error(what + " " + path + ": " + std::generic_category().message(error));
}

// Closes on every path out of a function; Close reports what closing says.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Errors of delayed writes surface here, so a failed close is a failed write.
    int Close() {
        const int result = ::close(_fd);
        // Forgetting the number keeps the destructor from closing it again; the assignment leaves
        // errno as close set it.
        _fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int _fd;
};

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // One write may take only part of the bytes: if 4096 of 10000 are taken, the next call
        // starts at offset 4096 and asks for 5904.
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string FolderOf(const std::string& path) {
    // A bare file name has an empty parent, which open would reject, so it becomes the current
    // folder.
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Makes a rename in the folder durable: without it a crash can undo the rename after the new
// file's bytes were already on the disk.
int SyncFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) return errno;
    // The error number is copied into the result before the destructor closes the folder, so that
    // close cannot replace it.
    if (::fsync(dir.Get()) != 0) return errno;
    return dir.Close();
}

// Whatever stands at the temporary name is in the way of this save: the leftover of one that was
// cut short, a link (never written through: it could point anywhere), or a folder, which would
// otherwise block every save of its key. An error number, or 0.
int ClearTemporary(const std::string& temporary) {
    if (::unlink(temporary.c_str()) == 0 || errno == ENOENT) return 0;
    // Kept now, because the checks below may change errno; it is the answer when no folder
    // explains the failed unlink.
    const int error = errno;
    std::error_code status;
    if (!fs::is_directory(fs::symlink_status(temporary, status))) return error;
    std::error_code removal;
    fs::remove_all(temporary, removal);
    if (removal) return removal.value();
    engine::Log::Warning("Removed the folder " + temporary +
                         ", which stood where a save writes its temporary file");
    return 0;
}

// Writes and flushes the temporary file, which must be new; an error number, or 0.
int WriteTemporary(const std::string& temporary, std::span<const std::uint8_t> bytes) {
    if (const int error = ClearTemporary(temporary)) return error;
    Descriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.IsOpen()) return errno;
    // Bytes first, then fsync, then close: the caller renames only after all three succeeded,
    // since a rename of unflushed bytes could survive a crash that the bytes do not.
    if (const int error = WriteAll(file.Get(), bytes)) return error;
    if (::fsync(file.Get()) != 0) return errno;
    return file.Close();
}

}  // namespace

void SaveFile::Read(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    // Non-blocking, so that a pipe at the path cannot stall the game waiting for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.IsOpen()) Fail("cannot open", path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) Fail("cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(path + " is " + KindOf(info.st_mode) + ", not a save file");
    // Checked before the resize, so an oversized file costs no memory.
    if (info.st_size > kMaxBytes) {
        throw std::runtime_error(path + " holds " + std::to_string(info.st_size) +
                                 " bytes, more than a save file may (" + std::to_string(kMaxBytes) +
                                 ")");
    }
    // The size seen by fstat is the limit: bytes appended during the read are left out, and a file
    // that shrinks is cut to what arrived by the resize after the loop.
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(file.Get(), out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path, errno);
        }
        if (n == 0) break;  // shorter than it was a moment ago
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
}

bool SaveFile::Holds(const std::string& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.IsOpen()) return false;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // A different length settles the answer without reading; an empty file compared with no bytes
    // passes here and skips the loop.
    if (static_cast<std::uint64_t>(info.st_size) != bytes.size()) return false;
    std::uint8_t chunk[4096];
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.Get(), chunk, std::min(sizeof chunk, bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        // End of file here means the file shrank after fstat, so it counts as different, just like
        // a read error.
        if (n <= 0) return false;
        if (std::memcmp(chunk, bytes.data() + done, static_cast<std::size_t>(n)) != 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SaveFile::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                     FolderSync sync) {
    const std::string temporary = path + std::string(kTemporarySuffix);
    if (const int error = WriteTemporary(temporary, bytes)) {
        ::unlink(temporary.c_str());
        Fail("cannot write", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace", path, error);
    }
    if (sync == FolderSync::Later) return;
    // The new file is already in place here, so nothing is taken back and the message differs from
    // the earlier failures.
    if (const int error = SyncFolder(FolderOf(path))) {
        throw std::runtime_error(path +
                                 " was replaced, but its folder could not be synced, so a "
                                 "crash may still bring the old file back: " +
                                 std::generic_category().message(error));
    }
}

void SaveFile::SyncRenames(const std::string& folder) {
    if (const int error = SyncFolder(folder))
        throw std::runtime_error("the folder " + folder +
                                 " could not be synced: " + std::generic_category().message(error));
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
    fs::create_directories(path);
    // The list runs from the deepest folder upwards: for a/b/c with only a present it holds a/b/c
    // and a/b, so a/b is synced first and then a.
    for (const fs::path& made : missing) {
        const fs::path parent = made.parent_path();
        if (const int failure = SyncFolder(parent.empty() ? std::string(".") : parent.string())) {
            throw std::runtime_error("the new folder " + made.string() + " could not be synced: " +
                                     std::generic_category().message(failure));
        }
    }
}

std::vector<std::string> SaveFile::RemoveUnfinished(const std::string& folder,
                                                    std::string_view targetSuffix) {
    const std::string suffix = std::string(targetSuffix) + std::string(kTemporarySuffix);
    std::vector<std::string> removed;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() < suffix.size() || !name.ends_with(suffix)) continue;
        std::error_code status;
        // The link itself is examined, so links with a matching name stay, as do folders.
        if (!fs::is_regular_file(it->symlink_status(status))) continue;
        std::error_code gone;
        // A file that cannot be removed is left out of the result without an error.
        if (fs::remove(it->path(), gone)) removed.push_back(it->path().string());
    }
    return removed;
}

}  // namespace tarnwick::Runtime::GameData::Saving
