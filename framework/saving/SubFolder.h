#pragma once
#include <string>

namespace tarnwick::Runtime::GameData::Saving {

// One save slot: a folder inside the root folder.
struct SubFolder {
    // Authored. The old name is kept for authoring tools; nothing reads it at run time.
    std::string _name;
    std::string _oldName;

    SubFolder() = default;
    explicit SubFolder(std::string name) : _name(name), _oldName(std::move(name)) {}

    const std::string& ToString() const { return _name; }
};

}  // namespace tarnwick::Runtime::GameData::Saving
