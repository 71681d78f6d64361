/*
 * Checks that a package stores several saveables in one file, as an object array with one element
 * per entry of _saves. Position is what links an element to its saveable: Serialize writes in list
 * order and loading hands the values back in the same order, so the list must match the one that
 * was saved. Register, SetLoadState and LoadDefault pass through the package to its members. The
 * fixture creates all of them as assets of one runtime, whose data path points at a temporary
 * folder.
 */
#include "framework/saving/SavePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/RegistryItem.h"
#include "framework/saving/SaveSystem.h"
#include "framework/saving/SaveableCollection.h"
#include "framework/saving/SystemObject.h"
#include "tests/framework/saving/SaveFixture.h"
#include "tests/framework/saving/SaveStreams.h"

namespace {

namespace fs = std::filesystem;
using engine::Boxed;
using engine::BoxedArray;
using engine::LogLevel;
using saving_test::IntSave;
using saving_test::ReadBytes;
using saving_test::StreamBytes;
using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::GameData::Saving::GenericSave;
using tarnwick::Runtime::GameData::Saving::RegistryItem;
using tarnwick::Runtime::GameData::Saving::SaveableCollection;
using tarnwick::Runtime::GameData::Saving::SavePackage;
using tarnwick::Runtime::GameData::Saving::SaveSystem;
using tarnwick::Runtime::GameData::Saving::SystemObject;

class Item final : public RegistryItem {};
class Items final : public SaveableCollection<IntSave> {};

class SavePackageTest : public testing::Test {
protected:
    template <class T>
    T& Named(const std::string& key) {
        T& save = runtime.Assets().Create<T>(key);
        // Keys are GUIDs by default, which would make file names unpredictable; with the readable
        // id the package's file is package.save.
        save._saveID.useGUID = false;
        save._saveID._saveID = key;
        return save;
    }
    // The value and the fallback should differ, or a test cannot tell a loaded value from a
    // default.
    IntSave& Int(const std::string& key, std::int32_t value, std::int32_t fallback = -1) {
        IntSave& save = Named<IntSave>(key);
        save.Set(value);
        save.defaultValue = fallback;
        return save;
    }

    // Members are destroyed in reverse order, so the runtime goes while the log capture and the
    // data folder still stand. The system is built from the runtime and must stay below it.
    saving_test::DataFolder folder;
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    SaveSystem& system = runtime.Assets().Create<SaveSystem>("save_system");
};

TEST_F(SavePackageTest, AGenericSaveAndACollectionMakeATwoElementArray) {
    auto& generic = Named<GenericSave>("generic");
    // The first number is the default and the second the current value: the 4 is what ends up in
    // the array, after two leading zeros.
    generic._ints = {{VariableRef<std::int32_t>(0), VariableRef<std::int32_t>(4)}};
    IntSave& member = Int("member", 0);
    auto& items = Named<Items>("items");
    items.AddItem(member, false);
    auto& package = Named<SavePackage>("package");
    package._saves = {&generic, &items};
    const BoxedArray file = package.Serialize();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_TRUE(saving_test::SameValue(file[0], Boxed(BoxedArray{Boxed(0), Boxed(0), Boxed(4)})));
    // A collection stores its members' keys and not their values, so member's 0 does not appear.
    EXPECT_EQ(file[1].As<engine::StringArray>(), engine::StringArray{"member"});
}

TEST_F(SavePackageTest, ItsFileHoldsEachPackagedValueInPackageOrder) {
    IntSave& a = Int("a", 5);
    auto& item = Named<Item>("item");
    auto& package = Named<SavePackage>("package");
    package._saves = {&a, &item};
    package.Register(system);
    package.Save(system);
    // The count of 2 is one element per packaged saveable. The 5 of a stands first and item's
    // memberless System.Object last, so swapping the two in _saves would change the bytes.
    const std::vector<std::uint8_t> expected = StreamBytes()
                                                   .Header()
                                                   .U8(0x10)
                                                   .I32(1)
                                                   .I32(2)
                                                   .Hex("08 08")
                                                   .I32(5)
                                                   .U8(0x09)
                                                   .I32(2)
                                                   .U8(0x04)
                                                   .I32(2)
                                                   .Lps("System.Object")
                                                   .I32(0)
                                                   .End();
    EXPECT_EQ(ReadBytes(folder.Slot() + "package.save"), expected);
    EXPECT_EQ(saving_test::FileNames(folder.Slot()), std::vector<std::string>{"package.save"})
        << "the packaged saveables have no files of their own";
}

TEST_F(SavePackageTest, LoadingHandsEveryPackagedSaveableItsValue) {
    IntSave& a = Int("a", 1);
    auto& text = Named<saving_test::ValueSave<std::string>>("text");
    text.Set("hello");
    auto& item = Named<Item>("item");
    auto& package = Named<SavePackage>("package");
    package._saves = {&a, &item, &text};
    package.Save(system);
    // The values are overwritten after the save, so 1 and hello can come only from the file. With
    // item between the two, text reads the wrong element if item's place is not counted.
    a.Set(0);
    text.Set("");
    EXPECT_TRUE(package.Load(system));
    EXPECT_EQ(a.File(), 1);
    EXPECT_EQ(text.File(), "hello");
    EXPECT_TRUE(a.SuccessfulyLoaded());
    EXPECT_TRUE(item.SuccessfulyLoaded());
    EXPECT_EQ(a.defaultLoads, 0);
}

TEST_F(SavePackageTest, AFileWithFewerElementsThanSaveablesLeavesEveryoneToTheirDefaults) {
    IntSave& a = Int("a", 1, 10);
    IntSave& b = Int("b", 2, 20);
    auto& package = Named<SavePackage>("package");
    package._saves = {&a};
    package.Save(system);
    package._saves = {&a, &b};
    // One element meets two saveables. Deserialize throws before it takes the 7, whereas Load
    // below turns the same mismatch into defaults, a false result and a file set aside.
    EXPECT_THROW(package.Deserialize(system, BoxedArray{Boxed(7)}), std::out_of_range);
    EXPECT_EQ(a.File(), 1) << "nothing taken before the length was checked";
    EXPECT_FALSE(package.Load(system));
    EXPECT_EQ(a.File(), 10);
    EXPECT_EQ(b.File(), 20);
    EXPECT_FALSE(a.SuccessfulyLoaded());
    EXPECT_TRUE(fs::exists(folder.Slot() + "package.save.damaged"));
    ASSERT_EQ(log->Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log->Texts(LogLevel::Error)[0].find("holds 1 elements where the package has 2"),
              std::string::npos);
}

TEST_F(SavePackageTest, RegisteringTriesThePackageAndEveryPackagedSaveable) {
    IntSave& a = Int("a", 0);
    // Shares the key of a, so its registration fails and with it the package's result. b comes
    // later in the list and shows that the failure does not end the loop.
    IntSave& clash = Int("a", 0);
    IntSave& b = Int("b", 0);
    auto& package = Named<SavePackage>("package");
    package._saves = {&a, &clash, &b};
    EXPECT_FALSE(package.Register(system));
    EXPECT_TRUE(system.ContainsSave("package"));
    EXPECT_TRUE(system.ContainsSave("b"));
}

TEST_F(SavePackageTest, LoadStateAndDefaultsReachEveryPackagedSaveable) {
    IntSave& a = Int("a", 1, 10);
    IntSave& b = Int("b", 2, 20);
    auto& package = Named<SavePackage>("package");
    package._saves = {&a, nullptr, &b};
    package.SetLoadState(true);
    EXPECT_TRUE(package.SuccessfulyLoaded());
    EXPECT_TRUE(a.SuccessfulyLoaded());
    EXPECT_TRUE(b.SuccessfulyLoaded());
    package.LoadDefault();
    EXPECT_EQ(a.File(), 10);
    EXPECT_EQ(b.File(), 20);
    // The null entry was passed over by SetLoadState and LoadDefault but is still written, as an
    // empty element. Dropping it would move b from index 2 to index 1.
    const BoxedArray file = package.Serialize();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_TRUE(file[1].IsEmpty()) << "an absent saveable keeps its place";
}

}  // namespace
