#pragma once
#include <cstdint>

namespace tarnwick::Runtime::GameData::Saving {

// Which of the application's folders holds the saves.
enum class PathType : std::int32_t { PersistentDataPath = 0, DataPath = 1 };

}  // namespace tarnwick::Runtime::GameData::Saving
