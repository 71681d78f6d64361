/*
 * Makes a uniquely named directory and points the engine's persistent data path at it on
 * construction; on destruction it drops that override before deleting the tree, ignoring a failed
 * deletion.
 */
#include "fuzz/save_folder/DataFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/services/Paths.h"

namespace save_fuzz {

namespace {

namespace fs = std::filesystem;

const std::string& Base() {
    static const std::string base = [] {
        std::error_code error;
        // A directory that exists may still refuse writes, so both are checked before the system's
        // temporary directory is used instead.
        if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
            return std::string("/dev/shm");
        return fs::temp_directory_path().string();
    }();
    return base;
}

}  // namespace

DataFolder::DataFolder() {
    std::string pattern = Base() + "/tower-save-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    _path = pattern;
    // Where the save system puts the default slot of this persistent folder.
    _slot = _path + "/saves/save/";
    fs::create_directories(_slot);
    engine::Paths::SetPersistentDataPath(_path);
}

DataFolder::~DataFolder() {
    engine::Paths::ResetOverrides();
    std::error_code error;
    fs::remove_all(_path, error);
}

}  // namespace save_fuzz
