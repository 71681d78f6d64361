/*
 * Turns a flat byte string into named folder entries and back, and moves such entries to and from
 * disk. Split cuts the input at separators and hands each piece to AddPiece, while Join builds the
 * same layout from the map; both take a selector's meaning from the name's position in kNames.
 * Write and Read move file bytes through WriteAll and ReadAll, where a file that cannot be opened
 * raises a system_error.
 */
#include "fuzz/save_folder/FolderInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace save_fuzz {

namespace {

namespace fs = std::filesystem;

// A name's position is its selector value, so reordering these changes what existing inputs mean,
// and a different count shifts the modulo as well.
constexpr std::array<std::string_view, 9> kNames = {
    "level.save",     "progress.save",     "unlocked.save",      "settings.save", "profile.save",
    "level.save.tmp", "unlocked.save.tmp", "level.save.damaged", "notes.txt"};

// Folders only where a save expects a file, or its set-aside copy: a folder at a temporary
// file's name blocks that save until someone removes it, which is the folder's owner's doing.
bool MayBeFolder(std::string_view name) {
    return !name.ends_with(".tmp") && name != "notes.txt";
}

void AddPiece(std::span<const std::uint8_t> piece, FolderContents& contents) {
    if (piece.empty()) return;
    // For example, 0x8A without its top bit is 10, and 10 % 9 = 1 picks progress.save, here as a
    // folder. 0x85 picks level.save.tmp, which may not be a folder, so that piece becomes a file
    // despite the bit.
    const std::string_view name = kNames[(piece[0] & ~FolderInput::kFolderBit) % kNames.size()];
    FolderEntry entry;
    entry.isFolder = (piece[0] & FolderInput::kFolderBit) != 0 && MayBeFolder(name);
    if (!entry.isFolder) entry.bytes.assign(piece.begin() + 1, piece.end());
    contents[std::string(name)] = std::move(entry);
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), path.string());
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt the call before any byte arrives; that is retried, not taken for
        // the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

void WriteAll(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), path.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked, so each round continues from done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Thrown only after the close, so that the descriptor does not leak.
    if (done != bytes.size()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::span<const std::string_view> FolderInput::Names() {
    return kNames;
}

FolderContents FolderInput::Split(std::span<const std::uint8_t> input) {
    FolderContents contents;
    const auto* separator = reinterpret_cast<const std::uint8_t*>(kSeparator.data());
    auto begin = input.begin();
    for (;;) {
        const auto end = std::search(begin, input.end(), separator, separator + kSeparator.size());
        AddPiece(std::span<const std::uint8_t>(begin, end), contents);
        // The last piece runs to the input's end, so an input without a separator is one piece.
        if (end == input.end()) break;
        begin = end + static_cast<std::ptrdiff_t>(kSeparator.size());
    }
    return contents;
}

std::vector<std::uint8_t> FolderInput::Join(const FolderContents& contents) {
    std::vector<std::uint8_t> input;
    for (const auto& [name, entry] : contents) {
        const auto found = std::find(kNames.begin(), kNames.end(), name);
        if (found == kNames.end()) throw std::logic_error(name + " is not a name of the input");
        // Each piece has at least its selector byte, so a non-empty input means that a piece came
        // before this one.
        if (!input.empty()) input.insert(input.end(), kSeparator.begin(), kSeparator.end());
        auto selector = static_cast<std::uint8_t>(std::distance(kNames.begin(), found));
        if (entry.isFolder) selector |= kFolderBit;
        input.push_back(selector);
        input.insert(input.end(), entry.bytes.begin(), entry.bytes.end());
    }
    return input;
}

void FolderInput::Write(const std::string& folder, const FolderContents& contents) {
    for (const auto& [name, entry] : contents) {
        const fs::path path = fs::path(folder) / name;
        if (entry.isFolder)
            fs::create_directory(path);
        else
            WriteAll(path, entry.bytes);
    }
}

FolderContents FolderInput::Read(const std::string& folder) {
    FolderContents contents;
    std::error_code error;
    // With the error_code forms a folder that cannot be opened ends the loop before its first
    // round instead of throwing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        FolderEntry entry;
        std::error_code status;
        entry.isFolder = it->is_directory(status);
        if (!entry.isFolder) entry.bytes = ReadAll(it->path());
        contents[it->path().filename().string()] = std::move(entry);
    }
    return contents;
}

}  // namespace save_fuzz
