#include "framework/saving/Path.h"

#include <stdexcept>

#include "engine/services/Paths.h"

namespace tarnwick::Runtime::GameData::Saving {

namespace {

// The engine's folders end with a slash; the save folder brings its own.
std::string WithoutTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string Path::ToString() const {
    switch (_type) {
        case PathType::PersistentDataPath:
            return WithoutTrailingSlash(engine::Paths::PersistentDataPath()) +
                   std::string(SAVE_FOLDER);
        case PathType::DataPath:
            return WithoutTrailingSlash(engine::Paths::DataPath()) + std::string(SAVE_FOLDER);
    }
    throw std::runtime_error("Save path not found");
}

}  // namespace tarnwick::Runtime::GameData::Saving
