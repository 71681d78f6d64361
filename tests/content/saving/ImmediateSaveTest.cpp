#include "content/saving/ImmediateSave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "framework/saving/Core.h"
#include "framework/saving/SaveSystem.h"
#include "framework/values/ValueObjects.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using tarnwick::Runtime::BoolObject;
using tarnwick::Runtime::IntObject;
using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::GameData::Saving::Core;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

// A save system with one immediate save of a flag and a number, and no trigger or timer: only a
// change can write its file.
struct Switches {
    explicit Switches(const saving_test::DataFolder& in) : folder(in) {
        auto& assets = runtime.Assets();
        flag = &assets.Create<BoolObject>("flag");
        number = &assets.Create<IntObject>("number");
        flag->_value = true;
        number->_value = 3;
        save = &assets.Create<content::ImmediateSave>("switches");
        save->_saveID.useGUID = false;
        save->_saveID._saveID = "switches";
        save->_bools = {{VariableRef<bool>(true), VariableRef<bool>::Of(*flag)}};
        save->_ints = {{VariableRef<std::int32_t>(3), VariableRef<std::int32_t>::Of(*number)}};
        system = &assets.Create<SaveSystem>("system");
        system->_saves = {engine::Ref<tarnwick::Runtime::GameData::Saving::SaveableBase>(*save)};
        system->_autosavingSettings.onApplicationQuit = false;
        system->_autosavingSettings.onApplicationLooseFocus = false;
        system->_autosavingSettings.onApplicationPause = false;
        save->SaveOnChange(*system);
        system->Initialize();
    }
    engine::BoxedArray Stored() const {
        return Core::binaryFormatter()
            .Deserialize(saving_test::ReadBytes(folder.Slot() + "switches.save"))
            .As<engine::BoxedArray>();
    }

    const saving_test::DataFolder& folder;
    engine::Runtime runtime;
    BoolObject* flag = nullptr;
    IntObject* number = nullptr;
    content::ImmediateSave* save = nullptr;
    SaveSystem* system = nullptr;
};

TEST(ImmediateSave, AChangeOfAFlagOrANumberWritesTheFileAtOnce) {
    saving_test::DataFolder folder;
    Switches s(folder);
    ASSERT_FALSE(fs::exists(s.folder.Slot() + "switches.save"));
    s.flag->SetValue(false);
    ASSERT_TRUE(fs::exists(s.folder.Slot() + "switches.save"));
    // Slot count, scene-object count, the number, the flag.
    EXPECT_EQ(s.Stored()[2], engine::Boxed::From(std::int32_t{3}));
    EXPECT_EQ(s.Stored()[3], engine::Boxed::From(false));
    s.number->SetValue(2);
    EXPECT_EQ(s.Stored()[2], engine::Boxed::From(std::int32_t{2}));
    EXPECT_EQ(s.save->ChangeSaves(), 2);
    // An equal write is no change, and saves nothing.
    s.number->SetValue(2);
    EXPECT_EQ(s.save->ChangeSaves(), 2);
}

TEST(ImmediateSave, ItsOwnLoadingIsNoChange) {
    saving_test::DataFolder folder;
    {
        Switches s(folder);
        s.flag->SetValue(false);
        s.number->SetValue(7);
    }
    // The next run reads both back (each a change of its value asset) without writing.
    Switches again(folder);
    EXPECT_FALSE(again.flag->Value());
    EXPECT_EQ(again.number->Value(), 7);
    EXPECT_EQ(again.save->ChangeSaves(), 0);
    // Deleting the saves puts the defaults back first: no file comes back from it.
    again.system->DeleteAllSaves();
    EXPECT_TRUE(again.flag->Value());
    EXPECT_EQ(again.save->ChangeSaves(), 0);
    EXPECT_FALSE(fs::exists(again.folder.Slot() + "switches.save"));
}

TEST(ImmediateSave, WithoutASystemAChangeWritesNothing) {
    saving_test::DataFolder folder;
    engine::Runtime runtime;
    auto& flag = runtime.Assets().Create<BoolObject>("flag");
    auto& save = runtime.Assets().Create<content::ImmediateSave>("alone");
    save._bools = {{VariableRef<bool>(false), VariableRef<bool>::Of(flag)}};
    flag.SetValue(true);
    save.SaveNow();
    EXPECT_FALSE(fs::exists(folder.Path() + "/saves"));
}

}  // namespace
