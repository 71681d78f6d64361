/*
 * Checks a save asset that keeps typed entries, free object slots and scene-object records, and
 * turns them into one flat array for a file. The array starts with the slot count and the record
 * count, then come floats, integers, texts, flags, slots and records; loading reads it back in
 * that order. Some tests compare the written bytes exactly, others go through a file or hand an
 * array straight to Deserialize. Entries may refer to value assets, so loading and defaults also
 * reach those assets and their subscribers.
 */
#include "framework/saving/GenericSave.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/saving/SaveSystem.h"
#include "framework/values/FloatObject.h"
#include "framework/values/ValueObjects.h"
#include "tests/framework/saving/SaveFixture.h"
#include "tests/framework/saving/SaveStreams.h"

namespace {

using engine::Boxed;
using engine::BoxedArray;
using engine::LogLevel;
using saving_test::ReadBytes;
using saving_test::StreamBytes;
using tarnwick::Runtime::BoolObject;
using tarnwick::Runtime::FloatObject;
using tarnwick::Runtime::IntObject;
using tarnwick::Runtime::StringObject;
using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::GameData::Saving::GenericSave;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

// Both halves are constants here: first the default that LoadDefault restores, then the current
// value.
template <class T>
GenericSave::Entry<T> Constant(T fallback, T value) {
    return {VariableRef<T>(fallback), VariableRef<T>(value)};
}

constexpr const char* kEngine = "engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kRuntime =
    "tarnwick.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class GenericSaveTest : public testing::Test {
protected:
    GenericSaveTest() {
        // A fixed id in place of a GUID makes the file name predictable: progress.save.
        save._saveID.useGUID = false;
        save._saveID._saveID = "progress";
    }
    // Saves first and then reads the raw bytes, so the result reflects the entries at the time of
    // the call.
    std::vector<std::uint8_t> WrittenFile() {
        save.Save(system);
        return ReadBytes(folder.Slot() + "progress.save");
    }

    saving_test::DataFolder folder;
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    SaveSystem& system = runtime.Assets().Create<SaveSystem>("save_system");
    GenericSave& save = runtime.Assets().Create<GenericSave>("progress");
};

TEST_F(GenericSaveTest, TwoFloatsAnIntegerAndAFlagMakeSixElements) {
    save._floats = {Constant(0.0f, 1.5f), Constant(0.0f, -2.0f)};
    save._ints = {Constant(0, 7)};
    save._bools = {Constant(false, true)};
    // Two counts, two floats, one integer and one flag: 2 + 2 + 1 + 1 = 6.
    EXPECT_EQ(save.Length(), 6);
    // Numbers are stored lowest byte first: 1.5 is 0x3FC00000 as a float and so appears as 00 00
    // C0 3F.
    const std::vector<std::uint8_t> expected = StreamBytes()
                                                   .Header()
                                                   .U8(0x10)
                                                   .I32(1)
                                                   .I32(6)
                                                   .Hex("08 08 00000000")  // no slots
                                                   .Hex("08 08 00000000")  // no scene objects
                                                   .Hex("08 0B 0000C03F")  // 1.5
                                                   .Hex("08 0B 000000C0")  // -2
                                                   .Hex("08 08 07000000")
                                                   .Hex("08 01 01")
                                                   .End();
    EXPECT_EQ(WrittenFile(), expected);
}

TEST_F(GenericSaveTest, TextsSlotsAndSceneObjectEntriesFollowTheEntries) {
    save._strings = {Constant<std::string>("", "hi")};
    save.SetObject(0, engine::Vector3(1, 2, 3));
    // Loading an array puts a scene-object record into the asset. The array follows the file
    // order: slot count 1, record count 1, the text, the slot, the record.
    save.Deserialize(system,
                     BoxedArray{Boxed(1), Boxed(1), Boxed("hi"), Boxed(engine::Vector3(1, 2, 3)),
                                Boxed(std::make_shared<GenericSave::MonoSaveEntry>(
                                    GenericSave::MonoSaveEntry{"door", Boxed(3)}))});
    // Two counts, one text, one slot and one record.
    EXPECT_EQ(save.Length(), 5);
    // The array holds just the ids 3 and 4 for the vector and the record, whose contents follow
    // after it. Ids are given out in order: the array 1, the text 2, the two objects 3 and 4,
    // their libraries 5 and 6, and the text "door" 7. A library's name comes before the class that
    // uses it.
    const std::vector<std::uint8_t> expected =
        StreamBytes()
            .Header()
            .U8(0x10)
            .I32(1)
            .I32(5)
            .Hex("08 08 01000000")  // one slot
            .Hex("08 08 01000000")  // one scene-object entry
            .U8(0x06)
            .I32(2)
            .Lps("hi")
            .U8(0x09)
            .I32(3)  // the vector, written after the array
            .U8(0x09)
            .I32(4)  // the entry
            .U8(0x0C)
            .I32(5)
            .Lps(kEngine)
            .U8(0x05)
            .I32(3)
            .Lps("engine.Vector3")
            .I32(3)
            .Lps("x")
            .Lps("y")
            .Lps("z")
            .Hex("00 00 00 0B 0B 0B")
            .I32(5)
            .F32(1)
            .F32(2)
            .F32(3)
            .U8(0x0C)
            .I32(6)
            .Lps(kRuntime)
            .U8(0x05)
            .I32(4)
            .Lps("tarnwick.Runtime.GameData.Saving.GenericSave+MonoSaveEntry")
            .I32(2)
            .Lps("key")
            .Lps("value")
            .Hex("01 02")
            .I32(6)
            .U8(0x06)
            .I32(7)
            .Lps("door")
            .Hex("08 08 03000000")
            .End();
    EXPECT_EQ(WrittenFile(), expected);
}

TEST_F(GenericSaveTest, EveryPartComesBackFromItsFile) {
    auto& speed = runtime.Assets().Create<FloatObject>("speed");
    save._floats = {Constant(0.0f, 0.5f),
                    {VariableRef<float>(0.0f), VariableRef<float>::Of(speed)}};
    save._ints = {Constant(0, 3)};
    save._strings = {Constant<std::string>("", "name"), Constant<std::string>("", "")};
    save._bools = {Constant(false, true)};
    // Set after the entry was built: the entry refers to the asset and does not hold a copy, so
    // 9.5 is what gets saved.
    speed.SetValue(9.5f);
    // Setting slot 2 first grows the list to three. Slot 0 is filled next, and slot 1 stays empty
    // to test a gap.
    save.SetObject(2, std::string("slot"));
    save.SetObject(0, saving_test::Progress{});
    save.Save(system);

    // Puts the defaults back and clears the slots, so the values found after Load must have come
    // from the file.
    save.LoadDefault();
    std::vector<float> told;
    // Subscribed after the defaults were restored, so the list holds what Load announces and
    // nothing earlier.
    speed.BindEvent(
        engine::Delegate<void(float)>::Lambda(&told, [&](float v) { told.push_back(v); }));
    ASSERT_TRUE(save.Load(system));
    EXPECT_EQ(save.GetFloat(0), 0.5f);
    EXPECT_EQ(speed.Value(), 9.5f);
    EXPECT_EQ(told, std::vector<float>{9.5f}) << "the value asset told its subscribers";
    EXPECT_EQ(save.GetInt(0), 3);
    EXPECT_EQ(save.GetString(0), "name");
    EXPECT_EQ(save.GetString(1), "");
    EXPECT_TRUE(save.GetBool(0));
    ASSERT_EQ(save.ObjectSlotCount(), 3);
    EXPECT_EQ(save.GetObject<std::string>(2), "slot");
    // An empty slot within range gives no value; an index past the slots would throw.
    EXPECT_FALSE(save.GetObject<std::string>(1).has_value());
    EXPECT_EQ(save.GetObject<saving_test::Progress>(0), saving_test::Progress{});
}

TEST_F(GenericSaveTest, ANullTextInAFileIsTheEmptyText) {
    save._strings = {Constant<std::string>("d", "x")};
    // The missing text replaces the current "x", and the entry's default "d" is not used in its
    // place.
    save.Deserialize(system, BoxedArray{Boxed(0), Boxed(0), Boxed()});
    EXPECT_EQ(save.GetString(0), "");
}

TEST_F(GenericSaveTest, WritingOutsideTheEntriesIsAnErrorLineAndFalse) {
    save._ints = {Constant(0, 0), Constant(0, 0), Constant(0, 0)};
    // The value comes first and the index second: this tries to write 5 at index 3, one past the
    // last of the three entries.
    EXPECT_FALSE(save.SetInt(5, 3));
    EXPECT_FALSE(save.SetInt(5, -1));
    // There are no float entries at all, so even index 0 is out of range.
    EXPECT_FALSE(save.SetFloat(1.0f, 0));
    EXPECT_TRUE(save.SetInt(5, 2));
    EXPECT_EQ(save.GetInt(2), 5);
    EXPECT_EQ(save.GetInt(0), 0);
    // The message names the entry type and the asset, but not the index, so both failed integer
    // writes give the same line.
    const std::string line =
        "Setter index for tarnwick::Runtime::GameData::Saving::GenericSave::Entry<int>[] array in "
        "progress object is out of range. Assign array capacity in the inspector";
    EXPECT_EQ(
        log->Texts(LogLevel::Error),
        (std::vector<std::string>{
            line, line,
            "Setter index for tarnwick::Runtime::GameData::Saving::GenericSave::Entry<float>[] "
            "array in progress object is out of range. Assign array capacity in the "
            "inspector"}));
    // Reading is stricter than writing: a bad index throws, as there is no value to give back.
    EXPECT_THROW(save.GetInt(3), std::out_of_range);
    EXPECT_THROW(save.GetBool(0), std::out_of_range);
    EXPECT_THROW(save.GetString(-1), std::out_of_range);
}

TEST_F(GenericSaveTest, AnObjectBeyondTheSlotsGrowsThemWithEmptySlotsBefore) {
    // Index 4 needs five slots, so the length is 2 counts + 5 slots = 7.
    save.SetObject(4, std::int32_t{8});
    EXPECT_EQ(save.ObjectSlotCount(), 5);
    EXPECT_EQ(save.Length(), 7);
    // The four empty slots share one short record, while the slot count and the array length still
    // count them one by one.
    const std::vector<std::uint8_t> expected = StreamBytes()
                                                   .Header()
                                                   .U8(0x10)
                                                   .I32(1)
                                                   .I32(7)
                                                   .Hex("08 08 05000000")
                                                   .Hex("08 08 00000000")
                                                   .Hex("0D 04")  // four empty slots
                                                   .Hex("08 08 08000000")
                                                   .End();
    EXPECT_EQ(WrittenFile(), expected);
}

TEST_F(GenericSaveTest, SlotsRefuseWhatTheyCannotHold) {
    // A refused object is logged and changes nothing; the slot list does not even grow.
    save.SetObject(0, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(save.ObjectSlotCount(), 0);
    ASSERT_EQ(log->Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log->Texts(LogLevel::Error)[0],
              "Custom object of type engine::Color is not serializable, and won't be saved");
    // This makes two slots, 0 and 1, so index 2 below is out of range.
    save.SetObject(1, 2.0f);
    // The stored type must match exactly: a float is not converted to an integer.
    EXPECT_THROW(save.GetObject<std::int32_t>(1), engine::InvalidCastError);
    EXPECT_THROW(save.GetObject<float>(2), std::out_of_range);
    EXPECT_THROW(save.GetObject<float>(-1), std::out_of_range);
    EXPECT_THROW(save.SetObject(-1, 1.0f), std::out_of_range);
    // Two slots exist, and the buffer refuses to shrink below them. Growing to 4 is accepted and
    // keeps the value in slot 1.
    EXPECT_THROW(save.SetObjectsBufferSize(1), std::invalid_argument);
    save.SetObjectsBufferSize(4);
    EXPECT_EQ(save.ObjectSlotCount(), 4);
    EXPECT_EQ(save.GetObject<float>(1), 2.0f);
}

TEST_F(GenericSaveTest, DefaultsGoIntoTheValueAssetsFromTheLastEntryToTheFirst) {
    std::vector<std::string> order;
    // Subscribes to an asset of any value type and notes its name on each announcement, so the
    // list shows the order in which the assets were set.
    const auto listen = [&](auto& asset, const std::string& name) {
        using T = std::decay_t<decltype(asset.Value())>;
        asset.BindEvent(engine::Delegate<void(tarnwick::Runtime::ValueIn<T>)>::Lambda(
            &asset, [&order, name](tarnwick::Runtime::ValueIn<T>) { order.push_back(name); }));
    };
    auto& f0 = runtime.Assets().Create<FloatObject>("f0");
    auto& f1 = runtime.Assets().Create<FloatObject>("f1");
    auto& i0 = runtime.Assets().Create<IntObject>("i0");
    auto& s0 = runtime.Assets().Create<StringObject>("s0");
    auto& b0 = runtime.Assets().Create<BoolObject>("b0");
    listen(f0, "f0");
    listen(f1, "f1");
    listen(i0, "i0");
    listen(s0, "s0");
    listen(b0, "b0");
    // The defaults differ from one another, so a default that landed in the wrong asset would show
    // in the values below.
    save._floats = {{VariableRef<float>(1.0f), VariableRef<float>::Of(f0)},
                    {VariableRef<float>(2.0f), VariableRef<float>::Of(f1)}};
    save._ints = {{VariableRef<std::int32_t>(3), VariableRef<std::int32_t>::Of(i0)}};
    save._strings = {{VariableRef<std::string>("four"), VariableRef<std::string>::Of(s0)}};
    save._bools = {{VariableRef<bool>(true), VariableRef<bool>::Of(b0)}};
    // Makes two slots, so the count of 0 after LoadDefault shows that the slots were cleared.
    save.SetObject(1, 1.0f);
    save.LoadDefault();
    // The kinds go in turn, floats, integers, texts, flags. Within a kind the last entry comes
    // first, which is why f1 is ahead of f0.
    EXPECT_EQ(order, (std::vector<std::string>{"f1", "f0", "i0", "s0", "b0"}));
    EXPECT_EQ(f0.Value(), 1.0f);
    EXPECT_EQ(f1.Value(), 2.0f);
    EXPECT_EQ(i0.Value(), 3);
    EXPECT_EQ(s0.Value(), "four");
    EXPECT_TRUE(b0.Value());
    EXPECT_EQ(save.ObjectSlotCount(), 0);
    // Two counts and five entries; the cleared slots no longer add to the length.
    EXPECT_EQ(save.Length(), 7);
}

TEST_F(GenericSaveTest, AnArrayThatDoesNotFitTheEntriesChangesNothing) {
    save._floats = {Constant(0.0f, 0.5f)};
    save._ints = {Constant(0, 1)};
    const auto entry = Boxed(
        std::make_shared<GenericSave::MonoSaveEntry>(GenericSave::MonoSaveEntry{"k", Boxed(1)}));
    struct Case {
        const char* name;
        BoxedArray array;
        bool invalidCast;  // otherwise out of range
    };
    // With one float and one integer, a fitting array has 4 elements plus the slots and records
    // its two counts announce. The size cases break that sum: a count of 3 slots calls for 7
    // elements where 4 are given. The cast cases have the right size but hold a wrong type in one
    // place.
    const Case cases[] = {
        {"empty", {}, false},
        {"too few", {Boxed(0), Boxed(0), Boxed(2.0f)}, false},
        {"too many", {Boxed(0), Boxed(0), Boxed(2.0f), Boxed(2), Boxed(2)}, false},
        {"counts of slots past the end", {Boxed(3), Boxed(0), Boxed(2.0f), Boxed(2)}, false},
        {"a negative count", {Boxed(-1), Boxed(0), Boxed(2.0f), Boxed(2), Boxed(2)}, false},
        {"a count that is no integer", {Boxed(0.0f), Boxed(0), Boxed(2.0f), Boxed(2)}, true},
        {"an integer for a float", {Boxed(0), Boxed(0), Boxed(2), Boxed(2)}, true},
        {"a text for an integer", {Boxed(0), Boxed(0), Boxed(2.0f), Boxed("2")}, true},
        {"no entry record", {Boxed(0), Boxed(1), Boxed(2.0f), Boxed(2), Boxed(5)}, true},
        {"an absent entry record", {Boxed(0), Boxed(1), Boxed(2.0f), Boxed(2), Boxed()}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.invalidCast)
            EXPECT_THROW(save.Deserialize(system, c.array), engine::InvalidCastError);
        else
            EXPECT_THROW(save.Deserialize(system, c.array), std::out_of_range);
        // The entries must be untouched even when the fault comes late. In the case with a text
        // for the integer, the float 2.0 before it is valid and still must not be stored, so the
        // whole array is checked before anything is written.
        EXPECT_EQ(save.GetFloat(0), 0.5f);
        EXPECT_EQ(save.GetInt(0), 1);
    }
    // The same layout with a proper record is accepted, so the two record cases above failed
    // because of the record alone.
    save.Deserialize(system, {Boxed(0), Boxed(1), Boxed(2.0f), Boxed(2), entry});
    EXPECT_EQ(save.GetFloat(0), 2.0f);
    Boxed data;
    // The record is then found by its key, and its value comes back still boxed.
    EXPECT_TRUE(save.TryGetMonoSave("k", data));
    EXPECT_EQ(data, Boxed(1));
}

}  // namespace
