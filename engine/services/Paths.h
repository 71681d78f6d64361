#pragma once
#include <string>

namespace engine {

// Where the application keeps its files. Both folders end with '/'.
class Paths {
public:
    // SDL's per-user preference folder for the game unless overridden (--data-dir, tests).
    static std::string PersistentDataPath();
    // The folder the game's own data sits in: "data/" beside the executable unless overridden.
    static std::string DataPath();

    static void SetPersistentDataPath(std::string path);
    static void SetDataPath(std::string path);
    static void ResetOverrides();
};

}  // namespace engine
