#pragma once
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/services/Log.h"
#include "framework/saving/Saveable.h"

namespace tarnwick::Runtime::GameData::Saving {

// A list of registered saveables, stored as their keys in list order. Loading finds the items
// again among the save system's registered saveables (a registry makes them findable).
template <class T>
class SaveableCollection : public Saveable<engine::StringArray> {
    static_assert(std::is_base_of_v<SaveableBase, T>, "a collection holds saveables");

public:
    // Authored.
    std::vector<engine::Ref<T>> m_defaultCollection;
    // Raised by Clear, AddItem, RemoveItem, SetItem and LoadDefault; not by Deserialize.
    engine::Signal<SaveableCollection> onCollectionChange;

    std::span<const engine::Ref<T>> Collection() const { return m_collection; }

    void Clear() {
        m_collection.clear();
        onCollectionChange.Invoke();
    }
    // With uniqueEntry, an item already in the list is not added again and raises nothing.
    void AddItem(T& item, bool uniqueEntry) {
        if (uniqueEntry && Contains(item)) return;
        m_collection.emplace_back(item);
        onCollectionChange.Invoke();
    }
    // Removes the first occurrence, if any; raises the change either way.
    void RemoveItem(T& item) {
        for (auto it = m_collection.begin(); it != m_collection.end(); ++it) {
            if (it->Get() == &item) {
                m_collection.erase(it);
                break;
            }
        }
        onCollectionChange.Invoke();
    }
    // Throw std::out_of_range for an index outside the list. An item may be absent.
    T* GetItem(int i) const { return m_collection.at(Checked(i)).Get(); }
    void SetItem(int i, T* item) {
        m_collection.at(Checked(i)) = engine::Ref<T>(item);
        onCollectionChange.Invoke();
    }

    engine::StringArray Serialize() override {
        engine::StringArray keys;
        keys.reserve(m_collection.size());
        for (const engine::Ref<T>& item : m_collection)
            keys.push_back(item ? item->GetSaveID().ToString() : std::string());
        return keys;
    }

    // A key that the save system does not know is an error line and is left out; a key whose
    // saveable is not a T adds an empty item.
    void Deserialize(SaveSystem& saveSystem, const engine::StringArray& keys) override {
        SetFile(keys);
        m_collection.clear();
        for (const std::string& key : keys) {
            engine::Ref<T> item;
            if (saveSystem.GetSavedItem<T>(key, item)) {
                m_collection.push_back(item);
            } else {
                engine::Log::Error("Item with key " + key + ", in object " + Name() +
                                   ", is absent in database. Please add it to saves database in "
                                   "SaveSystem with SaveRegistry, or like a regural save");
            }
        }
    }

    void LoadDefault() override {
        m_collection.assign(m_defaultCollection.begin(), m_defaultCollection.end());
        onCollectionChange.Invoke();
    }

protected:
    SaveableCollection() = default;

private:
    bool Contains(const T& item) const {
        for (const engine::Ref<T>& entry : m_collection)
            if (entry.Get() == &item) return true;
        return false;
    }
    static std::size_t Checked(int i) {
        if (i < 0) throw std::out_of_range("collection index " + std::to_string(i));
        return static_cast<std::size_t>(i);
    }

    std::vector<engine::Ref<T>> m_collection;
};

}  // namespace tarnwick::Runtime::GameData::Saving
