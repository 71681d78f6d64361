/*
 * Opens regular files by descriptor and moves bytes through them, turning failed system calls into
 * FileError. Open is the one way in: it opens without changing contents, checks the descriptor
 * with fstat, and only then switches to blocking mode and empties the file if asked. The object
 * owns the descriptor, -1 meaning none, and closes it when destroyed; callers that need to know
 * whether closing worked must call Close themselves.
 */
#include "engine/files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw FileError(what + " " + path + ": " + Reason(error));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a link";
    return "";
}

int FlagsOf(SafeFile::Access access) {
    // Non-blocking: a pipe without a writer (or a reader) must not stall the open. Never O_TRUNC
    // here: nothing is changed before the file is known to be a regular one.
    constexpr int kAlways = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    switch (access) {
        case SafeFile::Access::Read:
            return kAlways | O_RDONLY;
        case SafeFile::Access::Append:
            return kAlways | O_WRONLY | O_CREAT | O_APPEND;
        case SafeFile::Access::Replace:
            return kAlways | O_WRONLY | O_CREAT;
        case SafeFile::Access::CreateNew:
            return kAlways | O_WRONLY | O_CREAT | O_EXCL;
    }
    return kAlways | O_RDONLY;
}

// The open failed: when something other than a regular file stands there, that is the clearer
// reason (a link refused by O_NOFOLLOW reads "too many levels of symbolic links" otherwise).
[[noreturn]] void FailToOpen(const std::string& path, int error) {
    // The error came in as an argument, so the lstat here cannot overwrite it. A missing file, a
    // refused permission or a file that already exists keeps the system's reason: CreateNew on an
    // existing folder reports that it exists, not that it is a folder.
    const std::string kind = SafeFile::KindAt(path);
    if (!kind.empty() && error != ENOENT && error != EACCES && error != EEXIST)
        throw FileError(path + " is " + kind + ", not a regular file");
    Fail("cannot open", path, error);
}

}  // namespace

std::string SafeFile::KindAt(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, where stat would describe its target. A failed call gives the
    // same empty answer as a regular file.
    if (::lstat(path.c_str(), &info) != 0) return {};
    return KindOf(info.st_mode);
}

SafeFile SafeFile::Open(const std::string& path, Access access) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), FlagsOf(access), 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) FailToOpen(path, errno);
    // Owns the descriptor from here on, so each throw below closes it.
    SafeFile file(fd, path);
    struct stat info {};
    // Asked of the descriptor, not the path, so the answer is about the very file that was opened
    // even if the path has been replaced since.
    if (::fstat(fd, &info) != 0) Fail("cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode)) {
        const std::string kind = KindOf(info.st_mode);
        throw FileError(path + " is " + (kind.empty() ? "something" : kind) +
                        ", not a regular file");
    }
    // Regular files never block; blocking again keeps short writes out of the callers' way.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        Fail("cannot use", path, errno);
    // Only Replace empties, and only after the checks above, so a refused file keeps its contents.
    if (access == Access::Replace && info.st_size != 0 && ::ftruncate(fd, 0) != 0)
        Fail("cannot empty", path, errno);
    return file;
}

std::vector<std::uint8_t> SafeFile::ReadWhole(const std::string& path, std::int64_t maxBytes) {
    SafeFile file = Open(path, Access::Read);
    const std::int64_t size = file.Size();
    if (size > maxBytes) {
        throw FileError(path + " holds " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(maxBytes) + " allowed");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Read returns before the resize, which only cuts the buffer. Bytes added after the size was
    // taken are not read, so the limit still holds.
    bytes.resize(file.Read(bytes));  // shorter than it was a moment ago
    return bytes;
}

SafeFile::SafeFile(SafeFile&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _path(std::move(other._path)) {}

SafeFile& SafeFile::operator=(SafeFile&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _path = std::move(other._path);
    }
    return *this;
}

SafeFile::~SafeFile() {
    if (_fd >= 0) ::close(_fd);
}

std::int64_t SafeFile::Size() const {
    struct stat info {};
    if (::fstat(_fd, &info) != 0) Fail("cannot inspect", _path, errno);
    return info.st_size;
}

void SafeFile::Write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part: if 4 of 10 bytes are written, the next starts at byte 4
        // with 6 left.
        const ssize_t n = ::write(_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", _path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

void SafeFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The offset advances with the bytes done: from 100, after 4 written bytes, the next call
        // goes to 104.
        const ssize_t n = ::pwrite(_fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", _path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

void SafeFile::Write(const std::string& text) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::size_t SafeFile::Read(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", _path, errno);
        }
        // Zero is the end of the file, so the count returned can be smaller than the span.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void SafeFile::Sync() {
    if (::fsync(_fd) != 0) Fail("cannot flush", _path, errno);
}

void SafeFile::Close() {
    // A second Close does nothing, and the destructor skips a closed file.
    if (_fd < 0) return;
    // The descriptor is gone whatever close answers; retrying could close another file's.
    const int result = ::close(std::exchange(_fd, -1));
    if (result != 0 && errno != EINTR) Fail("cannot close", _path, errno);
}

}  // namespace engine
