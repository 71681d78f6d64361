/*
 * Covers the shared helpers behind saving: the check that a type can be serialized, unique names,
 * folder creation and the common serializer. Refusals are read from a captured log, and folders
 * are made inside a data folder that belongs to the test.
 */
#include "framework/saving/Core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>

#include "engine/services/Log.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using engine::LogLevel;
using tarnwick::Runtime::GameData::Saving::Core;
namespace fs = std::filesystem;

// Has no serializable traits, so the check must refuse it.
struct NotMarked {};

TEST(Core, TheSerializableCheckNamesTheKeyAndTheActionOfWhatItRefuses) {
    engine::ScopedLogCapture log;
    EXPECT_TRUE(Core::CheckIsObjectSerializeable<std::int32_t>("k", "SAVED"));
    EXPECT_TRUE(Core::CheckIsObjectSerializeable<engine::BoxedArray>("k", "SAVED"));
    EXPECT_TRUE(Core::CheckIsObjectSerializeable<saving_test::Progress>("k", "SAVED"));
    EXPECT_TRUE(log->Lines().empty());

    EXPECT_FALSE(Core::CheckIsObjectSerializeable<NotMarked>("player_data", "SAVED"));
    // An engine type is refused just the same when it lacks the traits. The action word is passed
    // by the caller and copied into the message, hence LOADED here.
    EXPECT_FALSE(Core::CheckIsObjectSerializeable<engine::Color>("colour", "LOADED"));
    EXPECT_EQ(
        log->Texts(LogLevel::Error),
        (std::vector<std::string>{"Save with key player_data cannot be SAVED, it doesn't have "
                                  "engine::SerializableTraits",
                                  "Save with key colour cannot be LOADED, it doesn't have "
                                  "engine::SerializableTraits"}));
}

TEST(Core, UniqueNamesAreFreshGuidsInTheStandardForm) {
    // Lowercase hexadecimal in groups of 8, 4, 4, 4 and 12; the whole name must match, so braces
    // or capitals would fail.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string a = Core::GenerateUniqueName();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, Core::GenerateUniqueName());
}

TEST(Core, CreateFolderMakesTheParentsAndAcceptsAFolderThatExists) {
    saving_test::DataFolder folder;
    const std::string path = folder.Path() + "/a/b/c/";
    Core::CreateFolder(path);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_NO_THROW(Core::CreateFolder(path));
    // A plain file now stands where a parent folder would be needed, so creation throws instead of
    // failing silently.
    saving_test::WriteBytes(folder.Path() + "/file", {1});
    EXPECT_THROW(Core::CreateFolder(folder.Path() + "/file/sub"), std::runtime_error);
}

TEST(Core, TheSharedSerializerKnowsTheFrameworkClasses) {
    auto& serializer = Core::binaryFormatter();
    // Each call returns the same object, so a class registered once is known to every user.
    EXPECT_EQ(&serializer, &Core::binaryFormatter());
    // Classes are looked up by full name together with an assembly name; the plus sign joins a
    // nested class to its outer one.
    EXPECT_TRUE(serializer.IsRegistered(
        "tarnwick.Runtime.GameData.Saving.GenericSave+MonoSaveEntry", "tarnwick.Runtime"));
    EXPECT_TRUE(serializer.IsRegistered("System.Object", ""));
}

}  // namespace
