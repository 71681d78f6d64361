#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/services/Log.h"
#include "framework/saving/Core.h"
#include "framework/saving/Saveable.h"
#include "framework/saving/SerializableValue.h"
#include "framework/values/ValueTraits.h"
#include "framework/values/VariableRef.h"

namespace tarnwick::Runtime::GameData::Saving {

class MonoSave;

// The general-purpose saveable: four authored arrays of typed entries, run-time slots for custom
// objects and the data that scene-object saves hand over, by their keys. Its file is one object
// array: the slot count, the number of scene-object entries, the entries' current values (floats,
// integers, texts, flags), the slots, then one MonoSaveEntry per scene-object entry. The entry
// counts are not stored, so a file fits only the entry layout it was written with; one that does
// not fit is refused as a whole.
class GenericSave : public Saveable<engine::BoxedArray> {
public:
    // A default and the live value; either may be a constant or a shared value asset.
    template <class T>
    struct Entry {
        VariableRef<T> defaultValue;
        VariableRef<T> value;
    };

    // Carries one scene-object entry through a file.
    struct MonoSaveEntry {
        static constexpr std::string_view kSerializableName =
            "tarnwick.Runtime.GameData.Saving.GenericSave+MonoSaveEntry";
        static constexpr std::string_view kSerializableLibrary = "tarnwick.Runtime";
        static auto SerializedFields() {
            return std::tuple{SerializedField{"key", &MonoSaveEntry::key},
                              SerializedField{"value", &MonoSaveEntry::value}};
        }

        std::string key;
        engine::Boxed value;
    };

    // Authored.
    std::string _description;
    std::vector<Entry<float>> _floats;
    std::vector<Entry<std::int32_t>> _ints;
    std::vector<Entry<std::string>> _strings;
    std::vector<Entry<bool>> _bools;

    // Write the entry's value, through its value asset when it has one (which then tells its
    // subscribers). An id outside the entries is an error line and false.
    bool SetFloat(float f, int id);
    bool SetInt(std::int32_t i, int id);
    bool SetString(const std::string& s, int id);
    bool SetBool(bool b, int id);
    // Throw std::out_of_range for an id outside the entries.
    float GetFloat(int id) const;
    std::int32_t GetInt(int id) const;
    std::string GetString(int id) const;
    bool GetBool(int id) const;

    // Stores a copy in the slot, growing the slots to id + 1 when needed. A type that is not
    // serializable is an error line and nothing is stored; a negative id throws
    // std::out_of_range.
    template <class T>
    void SetObject(int id, const T& obj);
    // The slot's value; none for an empty slot. engine::InvalidCastError for a value of another
    // type, std::out_of_range for an id outside the slots.
    template <class T>
    std::optional<T> GetObject(int id) const;
    // Grows the slots to `size`, keeping their values; std::invalid_argument for a smaller size.
    void SetObjectsBufferSize(int size);
    int ObjectSlotCount() const { return static_cast<int>(_objects.size()); }

    // Stores the scene object's data under its key, replacing an earlier value. Absent data or
    // data that is not serializable is an information line and changes nothing.
    void SetMonoSave(const MonoSave& save);
    bool TryGetMonoSave(const std::string& key, engine::Boxed& data) const;
    int MonoSaveCount() const { return static_cast<int>(_monoSavesDictionary.size()); }

    // The length of the file's array.
    int Length() const;

    // Empties slots and scene-object data, then writes every default into its value: floats,
    // integers, texts, flags, each array from its last entry to its first.
    void LoadDefault() override;
    engine::BoxedArray Serialize() override;
    // Throws engine::InvalidCastError or std::out_of_range, before any value is written, for an
    // array that does not fit the entries: a count that is not a 32-bit integer or is negative,
    // another length than the counts and entries make, an element of another type.
    void Deserialize(SaveSystem& saveSystem, const engine::BoxedArray& array) override;

private:
    template <class T>
    bool SetEntry(std::vector<Entry<T>>& entries, const T& value, int id,
                  std::string_view typeName);
    void StoreMonoSave(const std::string& key, engine::Boxed data);
    void Check(const engine::BoxedArray& array) const;

    std::vector<engine::Boxed> _objects;
    // In the order the keys were first stored, which is the order files list them in.
    std::vector<std::pair<std::string, engine::Boxed>> _monoSavesDictionary;
    std::unordered_map<std::string, std::size_t> _monoSavesIndex;
};

template <class T>
void GenericSave::SetObject(int id, const T& obj) {
    if constexpr (!SerializableValue<T>) {
        engine::Log::Error("Custom object of type " + TypeNameText(typeid(T)) +
                           " is not serializable, and won't be saved");
    } else {
        if (id < 0) throw std::out_of_range("object slot " + std::to_string(id));
        if constexpr (SerializableClass<T>) Core::binaryFormatter().Register<T>();
        if (static_cast<std::size_t>(id) >= _objects.size()) SetObjectsBufferSize(id + 1);
        _objects[id] = engine::Boxed::From(obj);
    }
}

template <class T>
std::optional<T> GenericSave::GetObject(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _objects.size())
        throw std::out_of_range("object slot " + std::to_string(id) + " of " +
                                std::to_string(_objects.size()));
    const engine::Boxed& slot = _objects[id];
    if (slot.IsEmpty()) return std::nullopt;
    return slot.As<T>();
}

}  // namespace tarnwick::Runtime::GameData::Saving
