#pragma once
#include <string>

namespace save_fuzz {

// A fresh persistent data folder for one input, in memory where the machine has a memory file
// system, made the engine's while it lives and removed with all in it afterwards.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The default slot's folder, which exists.
    const std::string& Slot() const { return _slot; }

private:
    std::string _path;
    std::string _slot;
};

}  // namespace save_fuzz
