/*
 * Checks how a saveable gets its readable id and how it enters a save system. An asset created
 * before EnableAll has no id until that call, one created after it has an id at once, and an id
 * that is already set is kept.
 */
#include "framework/saving/SaveableBase.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "framework/saving/SaveSystem.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using saving_test::IntSave;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

TEST(SaveableBase, AnEmptyReadableIdIsMadeFromTheNameWhenTheAssetIsEnabled) {
    engine::Runtime runtime;
    IntSave& named = runtime.Assets().Create<IntSave>("Player Data");
    IntSave& authored = runtime.Assets().Create<IntSave>("Other Name");
    authored._saveID._saveID = "kept";
    EXPECT_EQ(named._saveID._saveID, "");
    runtime.Assets().EnableAll();
    EXPECT_EQ(named._saveID._saveID, "player_data");
    EXPECT_EQ(authored._saveID._saveID, "kept");
    // Only an empty id is filled, so neither a rename nor a serialization pass may replace it.
    // With useGUID off the save file is named after this id, and a changed id would lose that
    // file.
    named.SetName("Renamed");
    named.OnBeforeSerialize();
    EXPECT_EQ(named._saveID._saveID, "player_data");
    // Made after the registry was enabled: named at creation, so it gets its id at once.
    EXPECT_EQ(runtime.Assets().Create<IntSave>("LateOne")._saveID._saveID, "late_one");
}

TEST(SaveableBase, RegisteringAddsItUnderItsKey) {
    engine::Runtime runtime;
    IntSave& save = runtime.Assets().Create<IntSave>("a");
    auto& system = runtime.Assets().Create<SaveSystem>("save_system");
    EXPECT_TRUE(save.Register(system));
    EXPECT_TRUE(system.ContainsSave(save._saveID._GUID));
    EXPECT_EQ(save.ToString(), "a (saving_test::ValueSave<int>)");
    save.SetLoadState(true);
    EXPECT_TRUE(save.SuccessfulyLoaded());
}

}  // namespace
