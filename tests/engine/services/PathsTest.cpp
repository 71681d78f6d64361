/*
 * Checks that a path override gains a closing slash if it lacks one, keeps a single one if it has
 * it, and that the default path after a reset ends the same way.
 */
#include <gtest/gtest.h>

#include "engine/services/Paths.h"

namespace {

TEST(Paths, OverridesEndWithASlash) {
    engine::Paths::SetPersistentDataPath("/tmp/tower-test");
    engine::Paths::SetDataPath("/tmp/tower-data/");
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/tmp/tower-test/");
    EXPECT_EQ(engine::Paths::DataPath(), "/tmp/tower-data/");
    engine::Paths::ResetOverrides();
    EXPECT_FALSE(engine::Paths::PersistentDataPath().empty());
    EXPECT_EQ(engine::Paths::PersistentDataPath().back(), '/');
    engine::Paths::ResetOverrides();
}

}  // namespace
