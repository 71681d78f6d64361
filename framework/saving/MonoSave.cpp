/*
 * Moves one scene object's data between its target component and a generic save. Creation
 * subscribes SaveValues to SaveSystem::onBeforeSave, activation runs LoadValues until one load
 * completes, and destruction cancels the subscription and gives the key back. The static key list
 * is shared by all instances and keeps two of them from loading under one key.
 */
#include "framework/saving/MonoSave.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/saving/SaveSystem.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime::GameData::Saving {

void MonoSave::OnCreate() {
    _saveStep.Add(SaveSystem::onBeforeSave.Add(SaveStep()));
}

void MonoSave::OnActivate() {
    if (!_loaded) LoadValues();
}

void MonoSave::OnDestruction() {
    _saveStep.CancelAll();
    // A duplicate refused by LoadValues must stop here, or it would erase the key its twin still
    // holds.
    if (!_loaded) return;
    auto& keys = allMonoSaveGUIDs;
    if (auto it = std::find(keys.begin(), keys.end(), _saveId.ToString()); it != keys.end())
        keys.erase(it);
}

void MonoSave::LoadValues() {
    const std::string key = _saveId.ToString();
    const std::string& name = Owner().Name();
    if (key.empty()) {
        engine::Log::Error(name + " doesn't have SaveID, generate it with context menu");
        return;
    }
    if (std::find(allMonoSaveGUIDs.begin(), allMonoSaveGUIDs.end(), key) !=
        allMonoSaveGUIDs.end()) {
        engine::Log::Error(name + " have same GUID as other item, regenerate it with context menu");
        return;
    }
    if (!_save) {
        engine::Log::Error(ToString() + " has no generic save to load from");
        return;
    }
    allMonoSaveGUIDs.push_back(key);
    try {
        _successfulyLoaded = _save->TryGetMonoSave(key, _data);
        // Runs even when the key had no stored data.
        if (_target) _target->Load(_data);
        afterLoad.Invoke(*this);
    } catch (...) {
        // Unloaded components hold no key, or the next activation would clash with itself.
        allMonoSaveGUIDs.pop_back();
        throw;
    }
    _loaded = true;
}

void MonoSave::SaveValues() {
    if (!_save) {
        engine::Log::Error(ToString() + " has no generic save to save into");
        return;
    }
    if (_target) _data = _target->Save();
    // Handlers run after the target, so data they pass to SetData replaces the target's result.
    beforeSave.Invoke(*this);
    _save->SetMonoSave(*this);
}

std::string MonoSave::ToString() const {
    return Owner().Name() + " (" + TypeNameText(typeid(*this)) + ")";
}

}  // namespace tarnwick::Runtime::GameData::Saving
