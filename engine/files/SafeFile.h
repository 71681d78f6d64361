#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A file that cannot be opened, read or written; the message names the path and the reason.
class FileError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one way the game opens a file it reads or writes (its saves, analytics, screenshots, the
// audio recording, the run report, the nrbf tool's input and output). Whatever stands at the
// path, opening never blocks and never follows a link at the last component, and only a regular
// file is ever read or written: a pipe, a device, a socket or a folder there is refused with a
// FileError that says which it is. Reads and writes go on after an interrupted call, so a signal
// never leaves a half-done write; the caller's own loop is what a signal ends.
class SafeFile {
public:
    enum class Access {
        Read,
        // Created when missing; every write goes to the end.
        Append,
        // Created when missing, emptied when there.
        Replace,
        // Must not exist yet: the temporary files of crash-safe writes.
        CreateNew,
    };

    // Throws FileError: "cannot open P: <the system's reason>", or "P is a folder, not a regular
    // file" (a pipe, a socket, a device, a link that is not followed).
    static SafeFile Open(const std::string& path, Access access);
    // The whole file; throws FileError when it is larger than maxBytes, before reading any of it.
    static std::vector<std::uint8_t> ReadWhole(const std::string& path, std::int64_t maxBytes);

    SafeFile(SafeFile&& other) noexcept;
    SafeFile& operator=(SafeFile&& other) noexcept;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();

    const std::string& Path() const { return _path; }
    int Descriptor() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    std::int64_t Size() const;

    // Each throws FileError naming the path.
    void Write(std::span<const std::uint8_t> bytes);
    void Write(const std::string& text);
    // At `offset` from the start, leaving the position of the other writes where it is.
    void WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Up to `bytes.size()` bytes, fewer only at the end of the file.
    std::size_t Read(std::span<std::uint8_t> bytes);
    // To the disk, not only to the system's cache.
    void Sync();
    // Errors of delayed writes surface here, so a failed close is a failed write.
    void Close();

    // What stands at `path` when it is not a regular file: "a folder", "a pipe", "a socket",
    // "a device", "a link"; empty for a regular file or nothing.
    static std::string KindAt(const std::string& path);

private:
    SafeFile() = default;
    SafeFile(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}

    int _fd = -1;
    std::string _path;
};

}  // namespace engine
