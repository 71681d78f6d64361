#pragma once
#include <string>
#include <string_view>

#include "framework/saving/PathType.h"

namespace tarnwick::Runtime::GameData::Saving {

// The root folder of all save slots.
struct Path {
    static constexpr std::string_view SAVE_FOLDER = "/saves/";

    // Authored.
    PathType _type = PathType::PersistentDataPath;

    // The chosen application folder followed by "/saves/". Any other type throws
    // std::runtime_error("Save path not found").
    std::string ToString() const;
};

}  // namespace tarnwick::Runtime::GameData::Saving
