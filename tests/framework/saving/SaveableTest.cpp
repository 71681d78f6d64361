/*
 * Covers the path of a single saveable between memory and its file. Load takes the value from the
 * file when that can be read as the saveable's type, and otherwise falls back to the defaults,
 * except when the system is disabled, which leaves the value alone. Most tests watch three things
 * together: the result of Load, the value in File(), and defaultLoads, which tells a loaded value
 * from a default one. The last test sets values from untyped boxes without a file.
 */
#include "framework/saving/Saveable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/saving/SaveSystem.h"
#include "tests/framework/saving/SaveFixture.h"
#include "tests/framework/saving/SaveStreams.h"

namespace {

namespace fs = std::filesystem;
using engine::Boxed;
using engine::LogLevel;
using saving_test::IntSave;
using saving_test::Progress;
using saving_test::ValueSave;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

class SaveableTest : public testing::Test {
protected:
    // With useGUID off the key becomes the file name, so Make("level") works with level.save in
    // the folder's slot. Tests rely on this to place or look for files by hand.
    template <class T>
    ValueSave<T>& Make(const std::string& key) {
        auto& save = runtime.Assets().Create<ValueSave<T>>(key);
        save._saveID.useGUID = false;
        save._saveID._saveID = key;
        return save;
    }

    // Saves `value` under one saveable and loads it into a fresh one.
    template <class T>
    T RoundTrip(const T& value) {
        auto& out = Make<T>("value");
        out.Set(value);
        out.Save(system);
        // The same key leads to the same file, while the new object shares no value with the
        // first. With defaultLoads still at 0, the result can only have come from the file.
        auto& in = Make<T>("value");
        EXPECT_TRUE(in.Load(system));
        EXPECT_EQ(in.defaultLoads, 0);
        return in.File();
    }

    saving_test::DataFolder folder;
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    SaveSystem& system = runtime.Assets().Create<SaveSystem>("save_system");
};

TEST_F(SaveableTest, WithoutAFileItTakesItsDefaultsOnce) {
    IntSave& save = Make<std::int32_t>("level");
    save.defaultValue = 4;
    // Set to true beforehand so that the last check shows Load clearing the state, not merely
    // leaving it at its initial value.
    save.SetLoadState(true);
    EXPECT_FALSE(save.Load(system));
    EXPECT_EQ(save.defaultLoads, 1);
    EXPECT_EQ(save.File(), 4);
    EXPECT_FALSE(save.SuccessfulyLoaded());
}

TEST_F(SaveableTest, WithAFileItTakesTheFileAndNotItsDefaults) {
    // The bytes are written directly instead of through Save, so this checks loading on its own. A
    // round trip alone would miss a mistake that writing and reading share.
    saving_test::WriteBytes(folder.Slot() + "level.save", saving_test::BoxedIntStream(12));
    IntSave& save = Make<std::int32_t>("level");
    EXPECT_TRUE(save.Load(system));
    EXPECT_EQ(save.defaultLoads, 0);
    EXPECT_EQ(save.File(), 12);
    EXPECT_TRUE(save.SuccessfulyLoaded());
}

TEST_F(SaveableTest, EveryKindOfValueRoundTrips) {
    EXPECT_EQ(RoundTrip<std::int32_t>(-9), -9);
    EXPECT_EQ(RoundTrip<float>(2.75f), 2.75f);
    EXPECT_EQ(RoundTrip<bool>(true), true);
    EXPECT_EQ(RoundTrip<std::string>("ü text"), "ü text");
    EXPECT_EQ(RoundTrip<engine::Vector3>(engine::Vector3(1, 2, -3)), engine::Vector3(1, 2, -3));
    EXPECT_EQ(RoundTrip<engine::Quaternion>(engine::Quaternion(0.5f, -0.5f, 0.5f, 0.5f)),
              engine::Quaternion(0.5f, -0.5f, 0.5f, 0.5f));
    EXPECT_EQ(RoundTrip<engine::StringArray>({"a", "b"}), (engine::StringArray{"a", "b"}));
    // The empty box at the end checks that a missing element keeps its place in the array.
    const engine::BoxedArray objects{Boxed(1), Boxed("two"), Boxed()};
    EXPECT_TRUE(
        saving_test::SameValue(Boxed(RoundTrip<engine::BoxedArray>(objects)), Boxed(objects)));
    Progress progress;
    progress.level = 5;
    progress.name = "five";
    progress.spot = engine::Vector3(5, 0, 0);
    progress.extra = Boxed(true);
    EXPECT_EQ(RoundTrip<Progress>(progress), progress);
}

TEST_F(SaveableTest, AFileThatDoesNotFitIsSetAsideAndTheDefaultsTaken) {
    saving_test::WriteBytes(folder.Slot() + "level.save", {0x00, 0x01});
    IntSave& save = Make<std::int32_t>("level");
    save.defaultValue = 3;
    EXPECT_FALSE(save.Load(system));
    EXPECT_EQ(save.File(), 3);
    EXPECT_EQ(save.defaultLoads, 1);
    EXPECT_FALSE(fs::exists(folder.Slot() + "level.save"));
    // The unreadable file is renamed, not deleted, so its content survives while the original name
    // is free for the next save.
    EXPECT_TRUE(fs::exists(folder.Slot() + "level.save.damaged"));
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u);

    // A file of another type is as unreadable.
    Make<std::string>("level").Save(system);
    // This file is well formed but holds a string where an int is expected. Load treats it like
    // the broken one and applies the defaults again, taking defaultLoads from 1 to 2.
    EXPECT_FALSE(save.Load(system));
    EXPECT_EQ(save.defaultLoads, 2);
}

TEST_F(SaveableTest, ADisabledSystemLoadsNothingAndChangesNothing) {
    saving_test::WriteBytes(folder.Slot() + "level.save", saving_test::BoxedIntStream(12));
    IntSave& save = Make<std::int32_t>("level");
    // The value 1 differs from the 12 in the file, so a load that went ahead would show. A false
    // result therefore does not always mean that defaults were applied.
    save.Set(1);
    system._enabled = false;
    EXPECT_FALSE(save.Load(system));
    EXPECT_EQ(save.File(), 1);
    EXPECT_EQ(save.defaultLoads, 0);
}

TEST_F(SaveableTest, UntypedFilesMustHoldTheSaveType) {
    IntSave& number = Make<std::int32_t>("n");
    number.SetFileWithoutType(system, Boxed(8));
    EXPECT_EQ(number.File(), 8);
    EXPECT_EQ(number.GetFileWithoutType(), Boxed(8));
    // An int accepts neither a box of another type nor an empty one. The cast fails before the
    // value is touched, so the 8 set earlier is still there afterwards.
    EXPECT_THROW(number.SetFileWithoutType(system, Boxed("8")), engine::InvalidCastError);
    EXPECT_THROW(number.SetFileWithoutType(system, Boxed()), engine::InvalidCastError);
    EXPECT_EQ(number.File(), 8);

    auto& text = Make<std::string>("t");
    // A non-empty start shows that the empty box really resets the text. Unlike an int, a string
    // accepts an empty box and becomes "".
    text.Set("x");
    text.SetFileWithoutType(system, Boxed());
    EXPECT_EQ(text.File(), "");
}

}  // namespace
