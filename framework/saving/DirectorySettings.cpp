/*
 * Builds save paths by plainly joining texts.
 */
#include "framework/saving/DirectorySettings.h"

namespace tarnwick::Runtime::GameData::Saving {

std::string DirectorySettings::GetSubFolderPath(const std::string& subfolderName) const {
    // Nothing is put between root and name, so the root must bring its own slash: "saves/" and
    // "slot1" give "saves/slot1/".
    std::string folder = path.ToString() + subfolderName;
    if (!subfolderName.ends_with('/')) folder.push_back('/');
    return folder;
}

std::string DirectorySettings::GetFilePath(const std::string& subFolderName,
                                           const std::string& fileName) const {
    return GetSubFolderPath(subFolderName) + fileName + extension;
}

}  // namespace tarnwick::Runtime::GameData::Saving
