/*
 * Sets up the serializer that the save system shares, and wraps the small services around it:
 * unique names, folders and one error line. binaryFormatter keeps a single instance made by
 * GetBinaryFormater, so a class registered on it stays known to later reads and writes.
 */
#include "framework/saving/Core.h"

#include "engine/services/Guid.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/SaveFile.h"
#include "framework/saving/SystemObject.h"

namespace tarnwick::Runtime::GameData::Saving {

ObjectSerializer& Core::binaryFormatter() {
    // The language runs this initialization once, even when several threads arrive together; it
    // does not guard later use of the serializer.
    static ObjectSerializer serializer = GetBinaryFormater();
    return serializer;
}

ObjectSerializer Core::GetBinaryFormater() {
    // The default surrogates name vectors and quaternions as this engine's own types.
    ObjectSerializer serializer{engine::nrbf::Surrogates{}};
    serializer.Register<SystemObject>();
    serializer.Register<GenericSave::MonoSaveEntry>();
    return serializer;
}

void Core::LogNotSerializable(std::string_view key, std::string_view actionLable) {
    engine::Log::Error("Save with key " + std::string(key) + " cannot be " +
                       std::string(actionLable) + ", it doesn't have " +
                       std::string(kSerializableMarkerName));
}

std::string Core::GenerateUniqueName() {
    return engine::Guid::NewGuid().ToString();
}

void Core::CreateFolder(const std::string& path) {
    SaveFile::CreateFolders(path);
}

}  // namespace tarnwick::Runtime::GameData::Saving
