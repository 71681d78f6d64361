/*
 * Calls the whole storage interface of a RegistryItem and checks that loading reports failure,
 * that the other calls leave its state alone, and that it presents itself as an empty
 * SystemObject.
 */
#include "framework/saving/RegistryItem.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "framework/saving/SaveSystem.h"
#include "framework/saving/SystemObject.h"

namespace {

using tarnwick::Runtime::GameData::Saving::RegistryItem;
using tarnwick::Runtime::GameData::Saving::SaveSystem;
using tarnwick::Runtime::GameData::Saving::SystemObject;

class Item final : public RegistryItem {};

TEST(RegistryItem, IsNeverStoredAndStandsAsAnEmptyObject) {
    engine::Runtime runtime;
    Item& item = runtime.Assets().Create<Item>("item");
    auto& system = runtime.Assets().Create<SaveSystem>("save_system");
    EXPECT_FALSE(item.Load(system));
    // Set to true before the calls below, so that a Save, LoadDefault or SetFileWithoutType that
    // reset the state would be noticed.
    item.SetLoadState(true);
    item.Save(system);
    item.LoadDefault();
    item.SetFileWithoutType(system, engine::Boxed(3));
    EXPECT_TRUE(item.SuccessfulyLoaded()) << "nothing above touched it";
    const engine::Boxed file = item.GetFileWithoutType();
    EXPECT_TRUE(file.Is<SystemObject>());
    EXPECT_NE(file.Share<SystemObject>(), item.GetFileWithoutType().Share<SystemObject>())
        << "a new object each time";
}

}  // namespace
