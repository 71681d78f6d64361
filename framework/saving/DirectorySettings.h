#pragma once
#include <string>

#include "framework/saving/Path.h"

namespace tarnwick::Runtime::GameData::Saving {

// Where the slots are and how save files are named.
struct DirectorySettings {
    // Authored.
    Path path;
    // Joined to the key exactly as written, dot or no dot.
    std::string extension = ".save";

    // The root folder followed by the name, with a slash after it unless the name ends with one.
    std::string GetSubFolderPath(const std::string& subfolderName) const;
    // The slot's folder, the file name and the extension, joined without separators.
    std::string GetFilePath(const std::string& subFolderName, const std::string& fileName) const;
};

}  // namespace tarnwick::Runtime::GameData::Saving
