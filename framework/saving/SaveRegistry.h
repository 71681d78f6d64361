#pragma once
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/saving/RegistryItem.h"
#include "framework/saving/SaveSystem.h"

namespace tarnwick::Runtime::GameData::Saving {

// Makes its entries findable by their GUID keys without storing anything itself: a collection
// stores the keys and finds the entries again through it. SaveRegistry<> is the registry of any
// saveables.
template <class T = SaveableBase>
class SaveRegistry : public RegistryItem {
    static_assert(std::is_base_of_v<SaveableBase, T>, "a registry holds saveables");

public:
    // Authored.
    std::vector<engine::Ref<T>> _entries;

    std::span<const engine::Ref<T>> Entries() const { return _entries; }

    // Every present entry switches to its GUID key and registers; all are tried. True when all
    // of them registered. The registry itself takes no key.
    bool Register(SaveSystem& saveSystem) override {
        bool all = true;
        for (const engine::Ref<T>& entry : _entries) {
            if (!entry) continue;
            entry->GetSaveID().useGUID = true;
            all = entry->Register(saveSystem) && all;
        }
        return all;
    }

    // The entry's index, or -1.
    int GetLocalId(const T& entry) const {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].Get() == &entry) return static_cast<int>(i);
        return -1;
    }
    // The entry at the index, or null when the index is outside the list.
    T* GetEntry(int localId) const {
        if (localId < 0 || static_cast<std::size_t>(localId) >= _entries.size()) return nullptr;
        return _entries[localId].Get();
    }
};

}  // namespace tarnwick::Runtime::GameData::Saving
