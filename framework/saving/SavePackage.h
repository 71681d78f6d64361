#pragma once
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/saving/Saveable.h"

namespace tarnwick::Runtime::GameData::Saving {

// Several saveables in one file under the package's key: an object array with each packaged
// saveable's own value, in package order. The packaged saveables have no files of their own.
class SavePackage : public Saveable<engine::BoxedArray> {
public:
    // Authored.
    std::vector<engine::Ref<SaveableBase>> _saves;

    std::span<const engine::Ref<SaveableBase>> Saves() const { return _saves; }

    // The package and then every packaged saveable; all are tried. True when all registered.
    bool Register(SaveSystem& saveSystem) override;
    // An absent packaged saveable keeps its place as a null element.
    engine::BoxedArray Serialize() override;
    // Hands element i to packaged saveable i; elements past the last saveable are ignored.
    // Throws std::out_of_range for a file with fewer elements than the package has saveables,
    // before any saveable takes a value. `File` is not changed.
    void Deserialize(SaveSystem& saveSystem, const engine::BoxedArray& array) override;
    void SetLoadState(bool state) override;
    void LoadDefault() override;
};

}  // namespace tarnwick::Runtime::GameData::Saving
