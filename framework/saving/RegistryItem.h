#pragma once
#include "framework/saving/SaveableBase.h"

namespace tarnwick::Runtime::GameData::Saving {

// A saveable that is registered for look-ups but never stored: loading and saving all skip it,
// and inside a package it stands as an empty object.
class RegistryItem : public SaveableBase {
public:
    bool Load(SaveSystem&) override { return false; }
    void Save(SaveSystem&) override {}
    void LoadDefault() override {}
    void SetFileWithoutType(SaveSystem&, const engine::Boxed&) override {}
    engine::Boxed GetFileWithoutType() override;

protected:
    RegistryItem() = default;
};

}  // namespace tarnwick::Runtime::GameData::Saving
