/*
 * Implements what saveables share: registering with the save system, recording the last load's
 * outcome, and filling an empty id from the asset's name.
 */
#include "framework/saving/SaveableBase.h"

#include <typeinfo>

#include "framework/saving/SaveSystem.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime::GameData::Saving {

bool SaveableBase::Register(SaveSystem& saveSystem) {
    return saveSystem.AddSavedItem(*this);
}

void SaveableBase::SetLoadState(bool state) {
    _successfulyLoaded = state;
}

void SaveableBase::OnBeforeSerialize() {
    if (!_saveID._saveID.empty()) return;
    _saveID.GenerateSaveID(Name());
}

std::string SaveableBase::ToString() const {
    // The dereferenced this makes typeid report the concrete derived class.
    return Name() + " (" + TypeNameText(typeid(*this)) + ")";
}

}  // namespace tarnwick::Runtime::GameData::Saving
