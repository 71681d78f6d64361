/*
 * Checks that Path builds the saves root from the folder its type selects and throws for a type
 * that has none.
 */
#include "framework/saving/Path.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/services/Paths.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using tarnwick::Runtime::GameData::Saving::Path;
using tarnwick::Runtime::GameData::Saving::PathType;

TEST(Path, TheRootIsTheChosenFolderFollowedBySaves) {
    saving_test::DataFolder persistent;
    engine::Paths::SetDataPath("/game/data/");
    Path path;
    // A new Path uses the persistent folder without _type being set.
    EXPECT_EQ(path.ToString(), persistent.Path() + "/saves/");
    path._type = PathType::DataPath;
    EXPECT_EQ(path.ToString(), "/game/data/saves/");
}

TEST(Path, AnotherTypeHasNoFolder) {
    Path path;
    // The cast forces a value that ToString has no folder for.
    path._type = static_cast<PathType>(2);
    try {
        path.ToString();
        ADD_FAILURE() << "a path for type 2";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Save path not found");
    }
}

}  // namespace
