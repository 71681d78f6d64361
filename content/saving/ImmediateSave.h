#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/SaveSystem.h"
#include "framework/values/EventBindings.h"

namespace content {

// A generic save that has the save system save the moment one of its flags or integers changes,
// so that a switch the player flips survives a crash or a killed window. It saves through the
// save system's save-all, which replaces each old file only once the new one is complete, syncs
// the folder and tells a failure once. Changes made by its own loading (defaults, or values read
// back) are not saved.
class ImmediateSave final : public tarnwick::Runtime::GameData::Saving::GenericSave {
public:
    // Binds to the value asset of every flag and integer entry; `system` writes the file.
    void SaveOnChange(tarnwick::Runtime::GameData::Saving::SaveSystem& system);
    // Saves now, as a change does.
    void SaveNow();
    // Files written by changes so far.
    std::int32_t ChangeSaves() const { return _changeSaves; }

    bool Load(tarnwick::Runtime::GameData::Saving::SaveSystem& saveSystem) override;
    void LoadDefault() override;

private:
    void FlagChanged(bool) { SaveAfterChange(); }
    void NumberChanged(std::int32_t) { SaveAfterChange(); }
    void SaveAfterChange();

    engine::Ref<tarnwick::Runtime::GameData::Saving::SaveSystem> _system;
    tarnwick::Runtime::EventBindings _bindings;
    int _loading = 0;
    std::int32_t _changeSaves = 0;
};

}  // namespace content
