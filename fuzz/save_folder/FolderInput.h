#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace save_fuzz {

// What stands at one name of a save folder: a regular file with its bytes, or a folder.
struct FolderEntry {
    bool isFolder = false;
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// A save folder's names and what stands at them.
using FolderContents = std::map<std::string, FolderEntry>;

// A fuzz input read as a save folder: pieces separated by kSeparator, each a selector byte and
// then a file's bytes. The selector's low seven bits name the file (modulo the table of names);
// its top bit puts a folder there instead where a folder may stand. A later piece for the same name
// replaces an earlier one; an empty piece is nothing.
class FolderInput {
public:
    static constexpr std::string_view kSeparator = "\n--8<--\n";
    static constexpr std::uint8_t kFolderBit = 0x80;

    // The names pieces can take: the five save files, two temporary files that an interrupted
    // save leaves, a set-aside damaged file and a file the save system does not own.
    static std::span<const std::string_view> Names();

    static FolderContents Split(std::span<const std::uint8_t> input);
    // The input that Split reads back as `contents`; a name outside the table is a logic_error.
    static std::vector<std::uint8_t> Join(const FolderContents& contents);

    // Creates every entry in `folder`, which exists.
    static void Write(const std::string& folder, const FolderContents& contents);
    // What the folder holds now, one level deep; a folder that does not exist holds nothing.
    static FolderContents Read(const std::string& folder);
};

}  // namespace save_fuzz
