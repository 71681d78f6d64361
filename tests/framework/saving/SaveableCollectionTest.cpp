/*
 * Exercises a collection of saveables that is itself saved, as a list of its entries' keys. Edits
 * go straight to the list and are counted through onCollectionChange. Saving turns entries into
 * GUID strings, and loading looks those strings up in the save system, so an entry must be known
 * there, directly or through a registry, before it can be found again. The cases differ mainly in
 * what happens to a key that cannot be resolved and in which operations raise the change.
 */
#include "framework/saving/SaveableCollection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/SaveRegistry.h"
#include "framework/saving/SaveSystem.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using engine::LogLevel;
using saving_test::IntSave;
using tarnwick::Runtime::GameData::Saving::GenericSave;
using tarnwick::Runtime::GameData::Saving::SaveableCollection;
using tarnwick::Runtime::GameData::Saving::SaveRegistry;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

class Items final : public SaveableCollection<IntSave> {};

class SaveableCollectionTest : public testing::Test {
protected:
    SaveableCollectionTest() {
        items._saveID.useGUID = false;
        items._saveID._saveID = "items";
        // Counts the raises, so a test can tell an edit that raised the change from one that was
        // silent. Tests that set up a list first reset the counter before the step they measure.
        items.onCollectionChange.Add(engine::Delegate<void()>::Lambda(this, [this] { ++changes; }));
    }
    // The GUID is set by hand to make the stored keys predictable: Entry("a") is stored as
    // "guid-a".
    IntSave& Entry(const char* key) {
        IntSave& entry = runtime.Assets().Create<IntSave>(key);
        entry._saveID._GUID = std::string("guid-") + key;
        return entry;
    }
    std::vector<IntSave*> Current() const {
        std::vector<IntSave*> list;
        for (const auto& item : items.Collection()) list.push_back(item.Get());
        return list;
    }

    // Declaration order matters: system and items are created through runtime, so runtime has to
    // be built before them. The folder and the log capture come first and therefore outlive the
    // runtime.
    saving_test::DataFolder folder;
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    SaveSystem& system = runtime.Assets().Create<SaveSystem>("save_system");
    Items& items = runtime.Assets().Create<Items>("Items");
    int changes = 0;
};

TEST_F(SaveableCollectionTest, EditsRaiseTheChangeAsDescribed) {
    IntSave& x = Entry("x");
    IntSave& y = Entry("y");
    items.AddItem(x, true);
    EXPECT_EQ(changes, 1);
    items.AddItem(x, true);
    EXPECT_EQ(changes, 1) << "a unique entry already there raises nothing";
    // Without the uniqueness flag the duplicate goes in and the list becomes {x, x}, which the
    // removal of x below relies on.
    items.AddItem(x, false);
    EXPECT_EQ(changes, 2);
    items.RemoveItem(y);
    EXPECT_EQ(changes, 3) << "removing an absent item still raises";
    items.RemoveItem(x);
    EXPECT_EQ(Current(), std::vector<IntSave*>{&x}) << "only the first occurrence goes";
    items.SetItem(0, &y);
    EXPECT_EQ(items.GetItem(0), &y);
    // Counts 4 and 5 come from removing x and from SetItem. The two out-of-range calls that follow
    // throw without raising, so Clear brings the count to 6.
    EXPECT_EQ(changes, 5);
    EXPECT_THROW(items.GetItem(1), std::out_of_range);
    EXPECT_THROW(items.SetItem(-1, &x), std::out_of_range);
    items.Clear();
    EXPECT_TRUE(Current().empty());
    EXPECT_EQ(changes, 6);
}

TEST_F(SaveableCollectionTest, ItStoresTheKeysAndFindsTheItemsAgainThroughARegistry) {
    IntSave& a = Entry("a");
    IntSave& b = Entry("b");
    auto& registry = runtime.Assets().Create<SaveRegistry<IntSave>>("registry");
    registry._entries = {&a, &b};
    system._saves = {&registry, &items};
    system.Initialize();
    // Added in the opposite order to the registry's entries, so the check after loading shows that
    // the order comes from the stored keys and not from the registry.
    items.AddItem(b, false);
    items.AddItem(a, false);
    EXPECT_EQ(items.Serialize(), (engine::StringArray{"guid-b", "guid-a"}));
    system.SaveAll();
    // Emptied so that whatever the list holds after LoadAll must have come from the file.
    items.Clear();
    changes = 0;
    system.LoadAll();
    EXPECT_EQ(Current(), (std::vector<IntSave*>{&b, &a}));
    EXPECT_EQ(items.File(), (engine::StringArray{"guid-b", "guid-a"}));
    EXPECT_EQ(changes, 0) << "loading raises no change";
}

TEST_F(SaveableCollectionTest, AnUnknownKeyIsLeftOutWithAnErrorLine) {
    IntSave& a = Entry("a");
    IntSave& c = Entry("c");
    system.AddSavedItem(a);
    system.AddSavedItem(c);
    // The unknown key sits in the middle to show that the keys after it are still resolved and
    // that no empty slot marks its place.
    items.Deserialize(system, {"guid-a", "guid-b", "guid-c"});
    EXPECT_EQ(Current(), (std::vector<IntSave*>{&a, &c}));
    EXPECT_EQ(log->Texts(LogLevel::Error),
              std::vector<std::string>{"Item with key guid-b, in object Items, is absent in "
                                       "database. Please add it to saves database in SaveSystem "
                                       "with SaveRegistry, or like a regural save"});
}

TEST_F(SaveableCollectionTest, AKeyOfASaveableOfAnotherTypeAddsAnEmptyItem) {
    auto& other = runtime.Assets().Create<GenericSave>("other");
    other._saveID._GUID = "guid-other";
    system.AddSavedItem(other);
    items.Deserialize(system, {"guid-other"});
    // Here the key is found but its saveable is not an IntSave, so a null entry is kept and no
    // error is logged, unlike an unknown key. Code that walks a loaded collection has to expect
    // null entries.
    EXPECT_EQ(Current(), std::vector<IntSave*>{nullptr});
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
}

TEST_F(SaveableCollectionTest, DefaultsReplaceTheListAndRaiseTheChange) {
    IntSave& a = Entry("a");
    IntSave& b = Entry("b");
    items.m_defaultCollection = {&a, &b};
    // Starting from {b} tells replacing from appending: appending would give {b, a, b}. Two
    // defaults arrive with one raise, not one for each entry.
    items.AddItem(b, false);
    changes = 0;
    items.LoadDefault();
    EXPECT_EQ(Current(), (std::vector<IntSave*>{&a, &b}));
    EXPECT_EQ(changes, 1);
}

}  // namespace
