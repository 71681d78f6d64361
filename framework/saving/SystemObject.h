#pragma once
#include <string_view>
#include <tuple>

namespace tarnwick::Runtime::GameData::Saving {

// The platform's root object type: an object with no members. Registry items stand in a
// package's file as one of these.
struct SystemObject {
    static constexpr std::string_view kSerializableName = "System.Object";
    static constexpr std::string_view kSerializableLibrary = "";
    static std::tuple<> SerializedFields() { return {}; }
};

}  // namespace tarnwick::Runtime::GameData::Saving
