/*
 * Covers a registry that groups saveables: registering it registers its entries under their GUIDs,
 * while the registry itself takes no key. Null entries are passed over. An entry's local id is its
 * index in _entries, so the order of that list matters.
 */
#include "framework/saving/SaveRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/saving/SaveSystem.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using engine::LogLevel;
using saving_test::IntSave;
using tarnwick::Runtime::GameData::Saving::SaveRegistry;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

class SaveRegistryTest : public testing::Test {
protected:
    IntSave& Entry(const char* name) {
        IntSave& entry = runtime.Assets().Create<IntSave>(name);
        // Starts on the readable key so that a test can see Register switch useGUID back on.
        entry._saveID.useGUID = false;
        entry._saveID._saveID = name;
        return entry;
    }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    SaveSystem& system = runtime.Assets().Create<SaveSystem>("save_system");
};

TEST_F(SaveRegistryTest, EntriesRegisterUnderTheirGuidsAndTheRegistryUnderNothing) {
    IntSave& a = Entry("a");
    IntSave& b = Entry("b");
    auto& registry = runtime.Assets().Create<SaveRegistry<IntSave>>("registry");
    registry._entries = {&a, nullptr, &b};
    EXPECT_TRUE(registry.Register(system));
    EXPECT_TRUE(a._saveID.useGUID);
    EXPECT_TRUE(system.ContainsSave(a._saveID._GUID));
    EXPECT_TRUE(system.ContainsSave(b._saveID._GUID));
    EXPECT_FALSE(system.ContainsSave("a"));
    EXPECT_FALSE(system.ContainsSave(registry._saveID._GUID));
}

TEST_F(SaveRegistryTest, EveryEntryIsTriedAfterAFailure) {
    IntSave& a = Entry("a");
    IntSave& clash = Entry("clash");
    IntSave& b = Entry("b");
    // Two entries now share a GUID: clash fails with one error line and makes Register return
    // false, yet b, listed after it, is still registered.
    clash._saveID._GUID = a._saveID._GUID;
    auto& registry = runtime.Assets().Create<SaveRegistry<>>("registry");
    registry._entries = {&a, &clash, &b};
    EXPECT_FALSE(registry.Register(system));
    EXPECT_TRUE(system.ContainsSave(b._saveID._GUID));
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u);
}

TEST_F(SaveRegistryTest, EntriesAreFoundByIndexAndIndexByEntry) {
    IntSave& a = Entry("a");
    IntSave& b = Entry("b");
    IntSave& stranger = Entry("c");
    auto& registry = runtime.Assets().Create<SaveRegistry<IntSave>>("registry");
    registry._entries = {&a, &b};
    EXPECT_EQ(registry.GetLocalId(b), 1);
    // An entry that is not in the list gives -1. In the other direction, an index below 0 or past
    // the last entry gives null and does not throw.
    EXPECT_EQ(registry.GetLocalId(stranger), -1);
    EXPECT_EQ(registry.GetEntry(0), &a);
    EXPECT_EQ(registry.GetEntry(-1), nullptr);
    EXPECT_EQ(registry.GetEntry(2), nullptr);
    EXPECT_EQ(registry.Entries().size(), 2u);
}

}  // namespace
