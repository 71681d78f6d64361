/*
 * Checks how folder and file paths are put together from the save root, a subfolder, a file name
 * and an extension.
 */
#include "framework/saving/DirectorySettings.h"

#include <gtest/gtest.h>

#include "tests/framework/saving/SaveFixture.h"

namespace {

using tarnwick::Runtime::GameData::Saving::DirectorySettings;

TEST(DirectorySettings, FoldersAndFilesAreJoinedAsWritten) {
    saving_test::DataFolder folder;
    const std::string root = folder.Path() + "/saves/";
    DirectorySettings settings;
    EXPECT_EQ(settings.GetSubFolderPath("save/"), root + "save/");
    // The closing slash is added only where it is missing.
    EXPECT_EQ(settings.GetSubFolderPath("second"), root + "second/");
    EXPECT_EQ(settings.GetFilePath("save/", "player_data"), root + "save/player_data.save");
    settings.extension = "dat";
    // The extension must bring its own dot, as none is inserted.
    EXPECT_EQ(settings.GetFilePath("second", "player_data"), root + "second/player_datadat");
}

}  // namespace
