/*
 * Treats a list of saveables as one value: each operation on the package is passed on to its
 * present saveables in list order. An element's position is the only link between file and
 * saveable, so reordering the list makes old files hand values to the wrong ones.
 */
#include "framework/saving/SavePackage.h"

#include <stdexcept>
#include <string>

namespace tarnwick::Runtime::GameData::Saving {

bool SavePackage::Register(SaveSystem& saveSystem) {
    bool all = saveSystem.AddSavedItem(*this);
    // Register stands left of &&, so a failed one does not stop the rest from being tried.
    for (const auto& save : _saves)
        if (save) all = save->Register(saveSystem) && all;
    return all;
}

engine::BoxedArray SavePackage::Serialize() {
    engine::BoxedArray array;
    array.reserve(_saves.size());
    for (const auto& save : _saves)
        array.push_back(save ? save->GetFileWithoutType() : engine::Boxed());
    return array;
}

void SavePackage::Deserialize(SaveSystem& saveSystem, const engine::BoxedArray& array) {
    if (array.size() < _saves.size()) {
        throw std::out_of_range("the file of " + ToString() + " holds " +
                                std::to_string(array.size()) + " elements where the package has " +
                                std::to_string(_saves.size()) + " saveables");
    }
    for (std::size_t i = 0; i < _saves.size(); ++i)
        if (_saves[i]) _saves[i]->SetFileWithoutType(saveSystem, array[i]);
}

void SavePackage::SetLoadState(bool state) {
    Saveable::SetLoadState(state);
    for (const auto& save : _saves)
        if (save) save->SetLoadState(state);
}

void SavePackage::LoadDefault() {
    for (const auto& save : _saves)
        if (save) save->LoadDefault();
}

}  // namespace tarnwick::Runtime::GameData::Saving
