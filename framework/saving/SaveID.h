#pragma once
#include <string>
#include <string_view>

namespace tarnwick::Runtime::GameData::Saving {

// The key of a saveable: its GUID, or a readable id made from its name.
struct SaveID {
    // Authored. The GUID is made when the record is made; content that wants stable keys
    // authors it (or uses the readable id), since a fresh GUID names a fresh file.
    bool useGUID = true;
    std::string _saveID;
    std::string _GUID = NewGuidText();

    bool GUIDGenerated() const { return !_GUID.empty(); }
    bool SaveIDGenerated() const { return !_saveID.empty(); }

    void GenerateGUID() { _GUID = NewGuidText(); }
    // "Player Data" and "PlayerData" both become "player_data".
    void GenerateSaveID(std::string_view objectName);

    // The key: the GUID when useGUID is set, otherwise the readable id (which may be empty).
    const std::string& ToString() const { return useGUID ? _GUID : _saveID; }

private:
    static std::string NewGuidText();
};

}  // namespace tarnwick::Runtime::GameData::Saving
