#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Boxed.h"
#include "framework/saving/SaveID.h"

namespace tarnwick::Runtime::GameData::Saving {

class SaveSystem;

// A data asset the save system stores: it knows its key, registers itself, turns its state into
// one serializable value, takes such a value back and resets itself to defaults.
class SaveableBase : public engine::Asset {
public:
    // Authored.
    SaveID _saveID;

    SaveID& GetSaveID() { return _saveID; }
    const SaveID& GetSaveID() const { return _saveID; }
    // Whether the last load found a file.
    bool SuccessfulyLoaded() const { return _successfulyLoaded; }

    // Adds this saveable to the save system's map under its key.
    virtual bool Register(SaveSystem& saveSystem);
    // False when there was no file and the defaults were taken.
    virtual bool Load(SaveSystem& saveSystem) = 0;
    virtual void Save(SaveSystem& saveSystem) = 0;
    virtual void LoadDefault() = 0;
    virtual void SetLoadState(bool state);
    // Takes back a value that GetFileWithoutType made (read from a file). Throws
    // engine::InvalidCastError for a value of another type.
    virtual void SetFileWithoutType(SaveSystem& saveSystem, const engine::Boxed& file) = 0;
    virtual engine::Boxed GetFileWithoutType() = 0;

    // Fills an empty readable id from the asset's name; once filled, renaming the asset does not
    // change it. Runs when the asset is enabled, which is when content has named it.
    void OnBeforeSerialize();
    void OnAfterDeserialize() {}
    void OnAssetEnable() override { OnBeforeSerialize(); }

    // The asset's name and class, as error lines name a saveable.
    std::string ToString() const;

protected:
    SaveableBase() = default;

private:
    bool _successfulyLoaded = false;
};

}  // namespace tarnwick::Runtime::GameData::Saving
