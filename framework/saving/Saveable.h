#pragma once
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Boxed.h"
#include "engine/core/Errors.h"
#include "framework/saving/SaveSystem.h"
#include "framework/saving/SaveableBase.h"
#include "framework/saving/SerializableValue.h"

namespace tarnwick::Runtime::GameData::Saving {

// A saveable whose whole state is one value of SaveType, stored as its own file under its key.
template <class SaveType>
class Saveable : public SaveableBase {
    static_assert(SerializableValue<SaveType>, "a saveable stores a value files can hold");

public:
    const SaveType& File() const { return m_file; }

    // The value a file stores.
    virtual SaveType Serialize() { return m_file; }
    // Takes back a value read from a file. Throws when the value does not fit.
    virtual void Deserialize(SaveSystem& /*saveSystem*/, const SaveType& obj) { m_file = obj; }

    void Save(SaveSystem& saveSystem) override {
        saveSystem.Save<SaveType>(Serialize(), GetSaveID().ToString());
    }

    // Without a file: the defaults, and false. With a file that cannot be read or does not
    // fit: the same, after the save system has logged it and moved the file aside. A save
    // system that is off reads nothing, and nothing changes.
    bool Load(SaveSystem& saveSystem) override {
        const std::string key = GetSaveID().ToString();
        if (!saveSystem.SaveExists(key)) {
            LoadDefault();
            SetLoadState(false);
            return SuccessfulyLoaded();
        }
        try {
            std::optional<SaveType> file = saveSystem.Load<SaveType>(key);
            if (!file) return SuccessfulyLoaded();
            Deserialize(saveSystem, *file);
        } catch (const std::exception& error) {
            saveSystem.SetAsideDamaged(key, error);
            LoadDefault();
            SetLoadState(false);
            return SuccessfulyLoaded();
        }
        SetLoadState(true);
        return SuccessfulyLoaded();
    }

    // An absent value stands for an empty text; for every other type it does not fit.
    void SetFileWithoutType(SaveSystem& saveSystem, const engine::Boxed& file) override {
        if (file.IsEmpty()) {
            if constexpr (std::is_same_v<SaveType, std::string>) {
                Deserialize(saveSystem, std::string());
                return;
            } else {
                throw engine::InvalidCastError(ToString() +
                                               ": the file holds nothing where its value belongs");
            }
        }
        Deserialize(saveSystem, file.As<SaveType>());
    }
    engine::Boxed GetFileWithoutType() override { return engine::Boxed::From(Serialize()); }

protected:
    Saveable() = default;
    void SetFile(SaveType file) { m_file = std::move(file); }

    SaveType m_file{};
};

}  // namespace tarnwick::Runtime::GameData::Saving
