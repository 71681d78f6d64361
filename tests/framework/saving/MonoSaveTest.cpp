/*
 * Scene objects carrying a MonoSave are run against a GenericSave that a SaveSystem owns, and the
 * data is followed in both directions. On activation a stored value goes from the generic save
 * through the MonoSave into its target; SaveValues or SaveAll takes the target's value back. The
 * fixture's lists of event calls and the captured log show what happened and in what order. The
 * tests also follow the static list of keys in use, which has to be empty again once an object is
 * destroyed.
 */
#include "framework/saving/MonoSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/MonoSaveable.h"
#include "framework/saving/SaveSystem.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using engine::Boxed;
using engine::LogLevel;
using engine::SceneObject;
using tarnwick::Runtime::GameData::Saving::GenericSave;
using tarnwick::Runtime::GameData::Saving::MonoSave;
using tarnwick::Runtime::GameData::Saving::MonoSaveable;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

// Saves its number, or nothing while the number is negative.
class Counter final : public MonoSaveable {
public:
    int value = 0;
    std::vector<Boxed> received;

    // The empty box stands for "nothing to save". Zero is still a value: 0 gives Boxed(0), while
    // -1 gives Boxed().
    Boxed Save() override { return value < 0 ? Boxed() : Boxed(value); }
    // Records the empty box too, so a test can tell a load without data from no load at all. The
    // number changes only for a 32-bit integer.
    void Load(const Boxed& obj) override {
        received.push_back(obj);
        if (obj.Is<std::int32_t>()) value = obj.As<std::int32_t>();
    }
};

class MonoSaveTest : public testing::Test {
protected:
    MonoSaveTest() {
        generic._saveID.useGUID = false;
        generic._saveID._saveID = "scene";
        system._saves = {&generic};
    }

    // The scope stays open until the return, so the key, the generic save and the target are in
    // place before the first activation, which reads them. By the time the caller has the
    // reference, the load has been tried.
    MonoSave& Make(const std::string& name, const std::string& key, bool withTarget = true) {
        engine::BuildScope scope;
        SceneObject& object = SceneObject::Create(name);
        MonoSave& save = object.Attach<MonoSave>();
        save._saveId._GUID = key;
        save._save = generic;
        if (withTarget) save._target = object.Attach<Counter>();
        save.afterLoad.Add([this](MonoSave& s) { afterLoad.push_back(&s); });
        save.beforeSave.Add([this](MonoSave& s) { beforeSave.push_back(&s); });
        return save;
    }
    // Looks on the owner and not at _target, so it needs an object made with a target.
    static Counter& TargetOf(MonoSave& save) { return *save.Owner().FindComponent<Counter>(); }

    // Declared before the runtime and so destroyed after it, which keeps the data folder in place
    // for the save at the runtime's end.
    saving_test::DataFolder folder;
    engine::ScopedLogCapture log;
    // Before the runtime: its end saves everything once more.
    std::vector<MonoSave*> afterLoad, beforeSave;
    engine::Runtime runtime;
    SaveSystem& system = runtime.Assets().Create<SaveSystem>("save_system");
    GenericSave& generic = runtime.Assets().Create<GenericSave>("scene");
};

TEST_F(MonoSaveTest, ItLoadsItsStoredDataAtItsFirstActivation) {
    generic.Deserialize(system, {Boxed(0), Boxed(1),
                                 Boxed(std::make_shared<GenericSave::MonoSaveEntry>(
                                     GenericSave::MonoSaveEntry{"door", Boxed(12)}))});
    // The stored entry must exist before this call, since the load happens inside it.
    MonoSave& save = Make("door", "door");
    EXPECT_TRUE(save.Loaded());
    EXPECT_TRUE(save.SuccessfulyLoaded());
    EXPECT_EQ(save.Data(), Boxed(12));
    EXPECT_EQ(TargetOf(save).value, 12);
    EXPECT_EQ(afterLoad, std::vector<MonoSave*>{&save});
    EXPECT_EQ(MonoSave::allMonoSaveGUIDs, std::vector<std::string>{"door"});

    // A second activation must not load again, or it would overwrite what the target has changed
    // since.
    save.Owner().SetActive(false);
    save.Owner().SetActive(true);
    EXPECT_EQ(TargetOf(save).received.size(), 1u) << "it loads once";
}

TEST_F(MonoSaveTest, WithoutStoredDataTheTargetReceivesNothing) {
    generic.LoadDefault();
    // The target is still called once, with an empty box. Loaded tells that the load ran,
    // SuccessfulyLoaded that it found data, so here they differ.
    MonoSave& save = Make("door", "door");
    EXPECT_TRUE(save.Loaded());
    EXPECT_FALSE(save.SuccessfulyLoaded());
    ASSERT_EQ(TargetOf(save).received.size(), 1u);
    EXPECT_TRUE(TargetOf(save).received[0].IsEmpty());
}

TEST_F(MonoSaveTest, AMissingKeyStopsTheLoadUntilTheNextActivation) {
    MonoSave& save = Make("nameless", "");
    EXPECT_FALSE(save.Loaded());
    EXPECT_TRUE(afterLoad.empty());
    EXPECT_EQ(
        log->Texts(LogLevel::Error),
        std::vector<std::string>{"nameless doesn't have SaveID, generate it with context menu"});
    // The load is tried on activation, so the object is switched off and on to use the new key.
    save._saveId._GUID = "now";
    save.Owner().SetActive(false);
    save.Owner().SetActive(true);
    EXPECT_TRUE(save.Loaded());
}

TEST_F(MonoSaveTest, TheSecondObjectUnderAKeyIsRefusedAtEachActivation) {
    MonoSave& first = Make("first", "same");
    MonoSave& second = Make("second", "same");
    EXPECT_TRUE(first.Loaded());
    EXPECT_FALSE(second.Loaded());
    second.Owner().SetActive(false);
    second.Owner().SetActive(true);
    const std::string line = "second have same GUID as other item, regenerate it with context menu";
    // One line comes from the creation and one from the second activation. The first object keeps
    // the key throughout.
    EXPECT_EQ(log->Texts(LogLevel::Error), (std::vector<std::string>{line, line}));
    EXPECT_EQ(afterLoad, std::vector<MonoSave*>{&first});
}

TEST_F(MonoSaveTest, WithoutAGenericSaveItStaysUnloadedAndHoldsNoKey) {
    MonoSave* made = nullptr;
    {
        engine::BuildScope scope;
        // Built by hand because Make sets a generic save. The key is given, yet it must not stay
        // in the list, where it would block another object.
        made = &SceneObject::Create("loose").Attach<MonoSave>();
        made->_saveId._GUID = "loose";
    }
    MonoSave& save = *made;
    EXPECT_FALSE(save.Loaded());
    EXPECT_TRUE(MonoSave::allMonoSaveGUIDs.empty());
    ASSERT_EQ(log->Texts(LogLevel::Error).size(), 1u);
}

TEST_F(MonoSaveTest, EverySaveAllHandsTheDataToTheGenericSaveFirst) {
    system.Initialize();
    MonoSave& door = Make("door", "door");
    MonoSave& lamp = Make("lamp", "lamp");
    TargetOf(door).value = 4;
    TargetOf(lamp).value = 9;
    // Bound once at creation: activations do not bind again, and an inactive object still saves.
    door.Owner().SetActive(false);
    door.Owner().SetActive(true);
    lamp.Owner().SetActive(false);
    system.SaveAll();
    // Door was activated twice but appears once; a binding made per activation would list it
    // twice. Lamp is inactive and is still there.
    EXPECT_EQ(beforeSave, (std::vector<MonoSave*>{&door, &lamp}));
    Boxed data;
    ASSERT_TRUE(generic.TryGetMonoSave("lamp", data));
    EXPECT_EQ(data, Boxed(9));

    // The next run finds the data in the file.
    generic.LoadDefault();
    ASSERT_TRUE(generic.Load(system));
    ASSERT_TRUE(generic.TryGetMonoSave("door", data));
    EXPECT_EQ(data, Boxed(4));
    EXPECT_EQ(generic.MonoSaveCount(), 2);
}

TEST_F(MonoSaveTest, DataThatCannotBeSavedKeepsTheStoredValue) {
    MonoSave& door = Make("door", "door");
    TargetOf(door).value = 4;
    door.SaveValues();
    // A negative number makes the counter return an empty box, which is refused with the first of
    // the two lines, and the stored 4 stays.
    TargetOf(door).value = -1;
    door.SaveValues();
    Counter& counter = TargetOf(door);
    counter.value = 0;
    // With no target, the data set by hand is what gets saved. A Color is refused with the second
    // line.
    door._target = nullptr;
    door.SetData(Boxed(engine::Color(1, 1, 1, 1)));
    door.SaveValues();
    const std::string line =
        "Data of door (tarnwick::Runtime::GameData::Saving::MonoSave) is not serializable";
    EXPECT_EQ(log->Texts(LogLevel::Info), (std::vector<std::string>{line, line}));
    Boxed data;
    ASSERT_TRUE(generic.TryGetMonoSave("door", data));
    EXPECT_EQ(data, Boxed(4));
}

TEST_F(MonoSaveTest, ADestroyedObjectLeavesTheSavesAndItsKeyAndLoadsAgainWhenMadeAgain) {
    MonoSave& door = Make("door", "door");
    TargetOf(door).value = 6;
    door.SaveValues();
    engine::Destroy(door.Owner());
    // The destruction is carried out by the step, so the key is looked for only after it.
    runtime.Step(0.0f);
    EXPECT_TRUE(MonoSave::allMonoSaveGUIDs.empty());
    // Emptied so that only calls made by the SaveAll below count.
    beforeSave.clear();
    system.SaveAll();
    EXPECT_TRUE(beforeSave.empty());

    // The 6 outlived its object in the generic save, and the freed key can be taken again.
    MonoSave& again = Make("door", "door");
    EXPECT_TRUE(again.SuccessfulyLoaded());
    EXPECT_EQ(TargetOf(again).value, 6);
}

}  // namespace
