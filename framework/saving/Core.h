#pragma once
#include <string>
#include <string_view>

#include "engine/services/Log.h"
#include "framework/saving/ObjectSerializer.h"
#include "framework/saving/SerializableValue.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime::GameData::Saving {

// What every read and write of the save system shares.
class Core {
public:
    // The one serializer of all reads and writes, made at the first use.
    static ObjectSerializer& binaryFormatter();
    // A new serializer with the converters of vectors and quaternions (under this engine's type
    // names) and the framework's own classes registered.
    static ObjectSerializer GetBinaryFormater();

    // Whether T is marked serializable (SerializableValue). Otherwise an error line that names
    // the key and the action ("SAVED", "LOADED") and false.
    template <class T>
    static bool CheckIsObjectSerializeable(std::string_view key, std::string_view actionLable) {
        if constexpr (SerializableValue<T>) {
            return true;
        } else {
            LogNotSerializable(key, actionLable);
            return false;
        }
    }

    // A new GUID in the standard text form.
    static std::string GenerateUniqueName();
    // Creates the folder and its missing parents, durably; a folder that exists is fine. Throws
    // std::runtime_error when something else is in the way.
    static void CreateFolder(const std::string& path);

private:
    static void LogNotSerializable(std::string_view key, std::string_view actionLable);
};

}  // namespace tarnwick::Runtime::GameData::Saving
