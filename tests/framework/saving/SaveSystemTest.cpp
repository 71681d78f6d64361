/*
 * Drives the save system through real files. A typical test plants bytes in a slot folder, builds
 * saveables and a system over them, runs a load or a save, then compares file bytes, saveable
 * values and log lines. Saveables get their keys registered either through Initialize, which also
 * loads and binds the triggers, or directly, which leaves their values as the test set them.
 * Loading replaces a value that was set before it, so tests that initialize set the values again
 * before they save. The before-save event is static and outlives a test, so a test that subscribes
 * has to unsubscribe before its locals go.
 */
#include "framework/saving/SaveSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/bootstrap/SOSInitializer.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/SaveRegistry.h"
#include "tests/framework/saving/PermissionsBind.h"
#include "tests/framework/saving/RecordingFileSystem.h"
#include "tests/framework/saving/SaveFixture.h"
#include "tests/framework/saving/SaveStreams.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Ref;
using saving_test::BoxedIntStream;
using saving_test::FileNames;
using saving_test::IntArrayStream;
using saving_test::IntSave;
using saving_test::ReadBytes;
using saving_test::WriteBytes;
using tarnwick::Runtime::EventObject;
using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::GameData::Saving::GenericSave;
using tarnwick::Runtime::GameData::Saving::SaveableBase;
using tarnwick::Runtime::GameData::Saving::SaveRegistry;
using tarnwick::Runtime::GameData::Saving::SaveSystem;
using tarnwick::Runtime::GameData::Saving::SubFolder;

// Member order matters: the runtime is declared last and so destroyed first. Its end counts as the
// application's quit, which can still save and log, so the data folder and the log capture have to
// be alive at that point.
class SaveSystemTest : public testing::Test {
protected:
    // The autosaver test advances the clock in steps of one second, so the runtime must accept a
    // step that long.
    SaveSystemTest() { runtime.SetLongestStepSeconds(1.0f); }

    // Builds a system over the given saveables but neither registers nor loads anything. Callers
    // change its settings, sub-folders and triggers on the returned reference first, and then
    // initialize it or work on it directly.
    SaveSystem& System(std::vector<Ref<SaveableBase>> saves) {
        auto& system = runtime.Assets().Create<SaveSystem>("save_system");
        system._saves = std::move(saves);
        return system;
    }
    // The value is what the saveable holds now, the fallback what it takes when a load finds no
    // usable file. Int("fresh", 0, 77) reads 0 at first and 77 after an initialization with no
    // file behind it.
    IntSave& Int(const std::string& key, std::int32_t value = 0, std::int32_t fallback = -1) {
        auto& save = runtime.Assets().Create<IntSave>(key);
        // With the GUID switched off the plain text key names the save, so the file name is
        // predictable: key "a" gives a.save.
        save._saveID.useGUID = false;
        save._saveID._saveID = key;
        save.Set(value);
        save.defaultValue = fallback;
        return save;
    }
    // A generic save of two integer entries with the defaults 5 and 6.
    GenericSave& Pair(const std::string& key) {
        auto& save = runtime.Assets().Create<GenericSave>(key);
        save._saveID.useGUID = false;
        save._saveID._saveID = key;
        // In each pair the first number is the default and the second the current value. The
        // entries read 0 until a load fails or finds nothing, and then 5 and 6. On disk two
        // leading numbers, both 0 here, come before the entries, so the defaults are stored as 0,
        // 0, 5, 6.
        save._ints = {{VariableRef<std::int32_t>(5), VariableRef<std::int32_t>(0)},
                      {VariableRef<std::int32_t>(6), VariableRef<std::int32_t>(0)}};
        return save;
    }
    EventObject<>& Trigger() { return runtime.Assets().Create<EventObject<>>("level_completed"); }
    // The path ends with a slash, so tests append a file name to it directly.
    std::string Slot() const { return folder.Slot(); }

    saving_test::DataFolder folder;
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
};

TEST_F(SaveSystemTest, WithTheDefaultsAKeyIsStoredInTheSaveSlotOfThePersistentFolder) {
    IntSave& save = Int("player_data", 41);
    SaveSystem& system = System({&save});
    system.Initialize();
    EXPECT_EQ(system.RootSavePath(), folder.Path() + "/saves/");
    EXPECT_EQ(system.CurrentSavePath(), folder.Path() + "/saves/save/");
    EXPECT_EQ(system.FilePathOf("player_data"), folder.Path() + "/saves/save/player_data.save");
    // Initialize found no file and replaced the 41 with the fallback of -1, so the value to be
    // stored has to be set after it.
    save.Set(42);
    system.SaveAll();
    EXPECT_EQ(ReadBytes(folder.Path() + "/saves/save/player_data.save"), BoxedIntStream(42));
    EXPECT_TRUE(system.SaveExists("player_data"));
    EXPECT_FALSE(system.SaveExists("other"));
}

TEST_F(SaveSystemTest, SlotPathsFollowTheSubFolderNames) {
    SaveSystem& system = System({});
    // A new system already has one sub-folder with id 0. Adding another makes 0 and 1 the valid
    // ids, so 2 and -1 are just past either end.
    system._subFolders.emplace_back("second");
    EXPECT_EQ(system.GetSubFolderPath(1), folder.Path() + "/saves/second/");
    EXPECT_EQ(system.CurrentSubFolderId(), 0);
    EXPECT_THROW(system.GetSubFolderPath(2), std::out_of_range);
    EXPECT_THROW(system.GetSubFolderPath(-1), std::out_of_range);
    // Writing the field directly skips the switch and its reload. The id is checked when a path is
    // built from it, so the throw comes from the path calls and not from the assignment.
    system._currentSubFolderId = 7;
    EXPECT_THROW(system.CurrentSavePath(), std::out_of_range);
    EXPECT_THROW(system.FilePathOf("k"), std::out_of_range);
}

TEST_F(SaveSystemTest, StartUpRegistersLoadsThenSetsUpTheAutosaverAndTheTriggers) {
    // Only one of the two keys gets a file, so one start-up shows both outcomes: level takes 3
    // from disk, and fresh takes its fallback of 77 and counts as not loaded.
    WriteBytes(Slot() + "level.save", BoxedIntStream(3));
    IntSave& level = Int("level");
    IntSave& fresh = Int("fresh", 0, 77);
    EventObject<>& trigger = Trigger();
    SaveSystem& system = System({&level, &fresh});
    system._saveTriggers = {&trigger};
    ASSERT_TRUE(system.Initialize());
    EXPECT_TRUE(system.ContainsSave("level"));
    EXPECT_TRUE(system.ContainsSave("fresh"));
    EXPECT_EQ(level.File(), 3);
    EXPECT_TRUE(level.SuccessfulyLoaded());
    EXPECT_EQ(fresh.File(), 77);
    EXPECT_FALSE(fresh.SuccessfulyLoaded());
    // The summary lists the keys in the order of the saves list and marks those that fell back to
    // their default. A missing file is an ordinary case and is told in this line.
    EXPECT_EQ(
        log->Texts(LogLevel::Info),
        std::vector<std::string>{"Next Saves is loaded: \nlevel\nfresh WITH DEFAULT VALUE\n"});
    ASSERT_TRUE(system.GetAutoSaver());
    EXPECT_EQ(system.GetAutoSaver()->Owner().Name(), "autosaver");
    // In the persistent scene the autosaver is not tied to the life of a level's scene.
    EXPECT_EQ(&system.GetAutoSaver()->Owner().GetScene(), &runtime.GetScenes().PersistentScene());

    level.Set(4);
    // The trigger saves the whole list, not just what changed: fresh gets a file with its default
    // of 77 although nobody set it.
    trigger.Invoke();
    EXPECT_EQ(ReadBytes(Slot() + "level.save"), BoxedIntStream(4));
    EXPECT_EQ(ReadBytes(Slot() + "fresh.save"), BoxedIntStream(77));
    EXPECT_FALSE(system.Initialize()) << "a second initialization of the singleton";
}

TEST_F(SaveSystemTest, TheInitializersFirstListHasTheValuesLoadedBeforeTheNextSingleton) {
    // Stands for the scene manager, which reads the saved level id as it starts.
    class LevelReader final : public tarnwick::Runtime::Singletons::SOSingleton<LevelReader> {
    public:
        Ref<IntSave> level;
        int seen = -1;
        bool Initialize() override {
            // The base class refuses a second instance of the singleton, and the override must
            // pass that refusal on before it does its own work.
            if (!SOSingleton::Initialize()) return false;
            // The value is copied at this very moment, so it tells whether the load had already
            // happened. A reader started before the system would see the 0 that Int sets, and one
            // that is not started at all stays at -1.
            seen = level->File();
            return true;
        }
    };
    WriteBytes(Slot() + "level.save", BoxedIntStream(8));
    IntSave& level = Int("level");
    SaveSystem& system = System({&level});
    auto& reader = runtime.Assets().Create<LevelReader>("scene_manager");
    reader.level = level;
    {
        // The initializer is attached before its list is filled, so its start has to wait until
        // the scope closes. Run at once, it would find an empty list and start neither singleton.
        engine::BuildScope scope;
        auto& init = engine::SceneObject::Create("init")
                         .Attach<tarnwick::Runtime::Singletons::SOSInitializer>();
        // The order of this list is the order of initialization: the system must come before
        // whatever reads loaded values.
        init._awake = {&system, &reader};
    }
    EXPECT_EQ(reader.seen, 8);
}

TEST_F(SaveSystemTest, SaveAllTellsTheSubscribersFirstAndSummarisesTheKeys) {
    IntSave& a = Int("a", 1);
    IntSave& b = Int("b", 2);
    auto& registry = runtime.Assets().Create<SaveRegistry<>>("registry");
    // The registry stands between the two values on purpose: it is part of the list, yet it must
    // leave no file and no line in the summary.
    SaveSystem& system = System({&a, &registry, &b});
    // Logging is off during Initialize so that the load summary does not mix with the save summary
    // checked at the end.
    system._logEvents = false;
    system.Initialize();
    system._logEvents = true;
    a.Set(1);
    b.Set(2);
    std::vector<bool> filesWhenTold;
    // The subscriber notes whether the file exists yet and then changes the value. This proves
    // both halves of the order: subscribers run before any file is written, and what they set is
    // what gets stored.
    const auto told = engine::Delegate<void()>::Lambda(&filesWhenTold, [&] {
        filesWhenTold.push_back(fs::exists(Slot() + "a.save"));
        a.Set(10);
    });
    SaveSystem::onBeforeSave.Add(told);
    system.SaveAll();
    // The event is static and the lambda holds references to locals of this test, so a
    // subscription left behind would be called later with dangling references.
    SaveSystem::onBeforeSave.Remove(told);
    // One element means one call for the save-all, and false means a.save was not there yet. The
    // file then holds 10, not the 1 set earlier.
    EXPECT_EQ(filesWhenTold, std::vector<bool>{false});
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(10));
    EXPECT_EQ(ReadBytes(Slot() + "b.save"), BoxedIntStream(2));
    EXPECT_EQ(FileNames(Slot()), (std::vector<std::string>{"a.save", "b.save"}));
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Next Saves is saved: \na\nb\n"});
}

TEST_F(SaveSystemTest, ASubscriberThatFailsDoesNotStopTheFiles) {
    IntSave& a = Int("a", 1);
    SaveSystem& system = System({&a});
    const auto failing = engine::Delegate<void()>::Lambda(
        this, [] { throw std::runtime_error("scene save broke"); });
    // The exception has to be caught while the event is raised. If it left SaveAll, the file would
    // not be written and the line that unsubscribes would be skipped.
    SaveSystem::onBeforeSave.Add(failing);
    system.SaveAll();
    SaveSystem::onBeforeSave.Remove(failing);
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(1));
    ASSERT_EQ(log->Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log->Texts(LogLevel::Error)[0].find("scene save broke"), std::string::npos);
}

TEST_F(SaveSystemTest, SummariesAreLeftOutWhenEventsAreNotLogged) {
    IntSave& a = Int("a", 1);
    SaveSystem& system = System({&a});
    system._logEvents = false;
    // Loading, saving and deleting each have a summary of their own, so all three run before the
    // log is checked.
    system.Initialize();
    system.SaveAll();
    system.DeleteCurrentSave();
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SaveSystemTest, ADisabledSystemNeitherReadsNorWritesButStillRegistersAndAnswers) {
    WriteBytes(Slot() + "a.save", BoxedIntStream(3));
    IntSave& a = Int("a", 1);
    SaveSystem& system = System({&a});
    // The switch is set before Initialize, so it covers the load at start-up as well as the later
    // saves.
    system._enabled = false;
    int told = 0;
    const auto counter = engine::Delegate<void()>::Lambda(&told, [&] { ++told; });
    SaveSystem::onBeforeSave.Add(counter);
    system.Initialize();
    system.SaveAll();
    system.Save<std::int32_t>(5, "b");
    SaveSystem::onBeforeSave.Remove(counter);
    EXPECT_EQ(told, 0);
    // The value stays at 1: it takes neither the 3 in the file nor the fallback of -1. A disabled
    // load leaves saveables as they are and does not reset them to defaults.
    EXPECT_EQ(a.File(), 1);
    EXPECT_EQ(a.defaultLoads, 0);
    // A disabled system answers a load with an empty optional even though the file exists.
    // Questions about keys and files, below, are still answered.
    EXPECT_FALSE(system.Load<std::int32_t>("a").has_value());
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(3));
    EXPECT_EQ(FileNames(Slot()), std::vector<std::string>{"a.save"});
    EXPECT_TRUE(system.ContainsSave("a"));
    EXPECT_TRUE(system.SaveExists("a"));
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SaveSystemTest, SingleFilesCanBeWrittenAndReadUnderAnyKey) {
    SaveSystem& system = System({});
    system.Save<std::string>("hello", "greeting");
    // A key that is not registered can still be written, but the system says so, because such a
    // file is not part of its saves list.
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Save with key greeting is saved explicitly, and not "
                                       "contained in SaveSystem Saves list"});
    EXPECT_EQ(system.Load<std::string>("greeting"), "hello");
    // Two different failures: a file whose content has another type gives a cast error, and a file
    // that is not there gives a runtime error.
    EXPECT_THROW(system.Load<std::int32_t>("greeting"), engine::InvalidCastError);
    EXPECT_THROW(system.Load<std::int32_t>("missing"), std::runtime_error);

    // A type without serialization traits is refused with a log line and not with an exception:
    // the save writes no file, and the load gives an empty optional.
    system.Save<engine::Color>(engine::Color(), "colour");
    EXPECT_FALSE(system.Load<engine::Color>("colour").has_value());
    EXPECT_EQ(
        log->Texts(LogLevel::Error),
        (std::vector<std::string>{
            "Save with key colour cannot be SAVED, it doesn't have engine::SerializableTraits",
            "Save with key colour cannot be LOADED, it doesn't have "
            "engine::SerializableTraits"}));
    EXPECT_FALSE(fs::exists(Slot() + "colour.save"));

    saving_test::Progress progress;
    progress.level = 3;
    progress.tags = {"x"};
    system.Save(progress, "progress");
    EXPECT_EQ(system.Load<saving_test::Progress>("progress"), progress);
}

TEST_F(SaveSystemTest, ASecondSaveableUnderATakenKeyIsNotRegisteredButStillStored) {
    // Both saveables share a key and so also a file name. The first in the list keeps the key, and
    // the second gets an error line.
    IntSave& first = Int("same", 1);
    IntSave& second = Int("same", 2);
    SaveSystem& system = System({&first, &second});
    system.Initialize();
    EXPECT_EQ(log->Texts(LogLevel::Error),
              std::vector<std::string>{"The saveID same of same (saving_test::ValueSave<int>) are "
                                       "already exists, it must be unique!"});
    Ref<IntSave> found;
    ASSERT_TRUE(system.GetSavedItem<IntSave>("same", found));
    EXPECT_TRUE(found.Is(&first));
    // Registration and loading are separate steps: the second walks the saves list, so a saveable
    // without a registered key still loads, here to its default since there is no file.
    EXPECT_EQ(second.defaultLoads, 1) << "it is still loaded";
}

TEST_F(SaveSystemTest, GetSavedItemAnswersForTheKeyEvenWhenTheTypeDiffers) {
    IntSave& a = Int("a");
    SaveSystem& system = System({&a});
    system.Initialize();
    // Both output references start out set, so the checks below show that they are cleared and not
    // merely left alone.
    Ref<GenericSave> generic(&Pair("unregistered"));
    // The result tells whether the key is known, not whether the reference was filled. With a key
    // of another type it is true and the reference is null, so a caller has to test the reference
    // too.
    EXPECT_TRUE(system.GetSavedItem<GenericSave>("a", generic));
    EXPECT_FALSE(generic);
    Ref<IntSave> other(&a);
    EXPECT_FALSE(system.GetSavedItem<IntSave>("b", other));
    EXPECT_FALSE(other);
}

// Each case puts something unreadable where the first saveable's file belongs.
TEST_F(SaveSystemTest, AnUnreadableFileCostsOnlyItsOwnSaveable) {
    // The intact form of a pair: two leading zeros and the entries 3 and 4. Neither entry equals
    // its default of 5 or 6, so a value taken from a damaged file would show.
    const std::vector<std::uint8_t> good = IntArrayStream({0, 0, 3, 4});
    struct Case {
        const char* name;
        // Receives the full path of the file and puts there whatever the case needs, which need
        // not be a regular file.
        std::function<void(const std::string&)> plant;
        // A part of the expected error line, matched anywhere in it.
        const char* reason;
    };
    // Turns bytes into a planting function. The inner lambda copies them, because it is called
    // long after the parameter here is gone.
    const auto file = [](std::vector<std::uint8_t> bytes) {
        return [bytes](const std::string& path) { WriteBytes(path, bytes); };
    };
    // The truncated case drops six bytes: the one-byte end record and five of the last element's
    // six. The short array has three elements where a pair needs four, the two leading numbers and
    // two entries. The pipe shows why the kind of file is looked at first: opening a pipe for
    // reading waits for a writer, so the test would hang and not fail.
    const Case cases[] = {
        {"truncated", file(std::vector<std::uint8_t>(good.begin(), good.end() - 6)),
         "NRBF truncated"},
        {"zero-length", file({}), "NRBF truncated at offset 0"},
        {"random bytes", file({0x5A, 0x13, 0xC4, 0x07, 0x99, 0x00, 0x41, 0xE2}), "NRBF "},
        {"a root of another type",
         file(saving_test::StreamBytes()
                  .Header()
                  .U8(0x11)
                  .I32(1)
                  .I32(1)
                  .U8(0x06)
                  .I32(2)
                  .Lps("x")
                  .End()),
         "string array"},
        {"fewer elements than the save has", file(IntArrayStream({0, 0, 3})),
         "the file holds 3 elements where 2 entries, 0 slots and 0 scene-object entries need 4"},
        {"an element of another type",
         file(saving_test::StreamBytes()
                  .Header()
                  .U8(0x10)
                  .I32(1)
                  .I32(4)
                  .Hex("08 08")
                  .I32(0)
                  .Hex("08 08")
                  .I32(0)
                  .U8(0x06)
                  .I32(2)
                  .Lps("3")
                  .Hex("08 08")
                  .I32(4)
                  .End()),
         "element 2 of the file holds a string where a 32-bit integer is needed"},
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); },
         "is a folder, not a regular file"},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "is a pipe, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Current().Assets();  // the fixture's runtime stays; each case is fresh
        // This folder stands in for the fixture's during one case, so no file or damaged copy of
        // an earlier case is there. The log capture beside it likewise sees the lines of this case
        // alone.
        saving_test::DataFolder own;
        engine::ScopedLogCapture caseLog;
        const std::string slot = own.Slot();
        fs::create_directories(slot);
        c.plant(slot + "a.save");
        // The second saveable always has a good file. It must load its 9 although the one before
        // it in the list failed.
        WriteBytes(slot + "b.save", BoxedIntStream(9));
        GenericSave& a = Pair("a");
        IntSave& b = Int("b");
        EventObject<>& trigger = Trigger();
        auto& system = runtime.Assets().Create<SaveSystem>("save_system");
        system._saves = {&a, &b};
        system._saveTriggers = {&trigger};
        // Not through Initialize: the singleton is taken by the first case.
        for (auto& save : system._saves) save->Register(system);
        // Loading must not throw here: the failure of the first saveable is turned into a log line
        // and default values.
        system.LoadAll();

        EXPECT_EQ(a.GetInt(0), 5);
        EXPECT_EQ(a.GetInt(1), 6);
        EXPECT_FALSE(a.SuccessfulyLoaded());
        EXPECT_EQ(b.File(), 9);
        EXPECT_TRUE(b.SuccessfulyLoaded());
        const auto errors = caseLog->Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        const std::string& line = errors[0];
        EXPECT_EQ(line.rfind("Save with key a could not be read and takes its default values: ", 0),
                  0u)
            << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("; the file is kept as " + slot + "a.save.damaged")) << line;
        EXPECT_EQ(caseLog->Texts(LogLevel::Info),
                  std::vector<std::string>{"Next Saves is loaded: \na WITH DEFAULT VALUE\nb\n"});
        // The symlink form of the status looks at the name itself and opens nothing, so it works
        // for the folder and the pipe as well as for files.
        EXPECT_FALSE(fs::exists(fs::symlink_status(slot + "a.save")));
        EXPECT_TRUE(fs::exists(fs::symlink_status(slot + "a.save.damaged")));

        // Moving the unreadable thing aside has freed the name, so the next save can write there.
        // It stores the defaults 5 and 6 after the two leading zeros.
        system.SaveAll();
        EXPECT_EQ(ReadBytes(slot + "a.save"), IntArrayStream({0, 0, 5, 6}));
        EXPECT_EQ(ReadBytes(slot + "b.save"), BoxedIntStream(9));
    }
}

TEST_F(SaveSystemTest, ADamagedFileIsKeptAsItWasBesideTheSlot) {
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x00};
    WriteBytes(Slot() + "a.save", damaged);
    WriteBytes(Slot() + "a.save.damaged", {0xEE});  // from an earlier start
    GenericSave& a = Pair("a");
    EventObject<>& trigger = Trigger();
    SaveSystem& system = System({&a});
    system._saveTriggers = {&trigger};
    ASSERT_TRUE(system.Initialize());
    // The newest damaged file takes the plain name, and the copy that held it moves to a numbered
    // one. The 0xEE planted as the earlier copy is therefore found under .1 below.
    EXPECT_EQ(ReadBytes(Slot() + "a.save.damaged"), damaged);
    // The earlier copy is not lost: it takes the first free number, and the line says where.
    EXPECT_EQ(ReadBytes(Slot() + "a.save.damaged.1"), std::vector<std::uint8_t>{0xEE});
    const auto errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with("; the file is kept as " + Slot() +
                                    "a.save.damaged (the earlier damaged copy is kept as " +
                                    Slot() + "a.save.damaged.1)"))
        << errors[0];
    ASSERT_TRUE(system.GetAutoSaver()) << "the autosaver is still set up";
    // The damaged file did not cut the start-up short: the trigger is bound and saves the defaults
    // to a new file.
    trigger.Invoke();
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), IntArrayStream({0, 0, 5, 6}));
}

// Numbered copies are kept up to a bound; past it the plain copy is replaced, and the line says
// that it was.
TEST_F(SaveSystemTest, PastTheBoundOfDamagedCopiesTheLineSaysTheOldOneWasReplaced) {
    // Takes every number from 1 up to and including the bound, so no free one is left for the
    // earlier plain copy to move to.
    for (int n = 1; n <= SaveSystem::kMaxDamagedCopies; ++n)
        WriteBytes(Slot() + "a.save.damaged." + std::to_string(n), {0x01});
    WriteBytes(Slot() + "a.save.damaged", {0xEE});
    WriteBytes(Slot() + "a.save", {0x00});
    GenericSave& a = Pair("a");
    SaveSystem& system = System({&a});
    // Registers the saveable without Initialize, so that LoadAll below is the one load and the one
    // source of the error line.
    system.AddSavedItem(a);
    system.LoadAll();
    EXPECT_EQ(ReadBytes(Slot() + "a.save.damaged"), std::vector<std::uint8_t>{0x00});
    const auto errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].ends_with("; the file is kept as " + Slot() +
                                    "a.save.damaged, which replaced the earlier damaged copy"))
        << errors[0];
}

TEST_F(SaveSystemTest, AKeyThatWouldLeaveTheSaveFolderIsRefused) {
    SaveSystem& system = System({});
    // The key with a zero byte is built with its length of 8. From the literal alone the string
    // would end at the zero and become "nul", an acceptable key.
    const std::string keys[] = {
        "../escape",    "/absolute", "sub/key", "back\\slash", std::string("nul\0byte", 8),
        "x.save.tmp/.."};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        log->Clear();
        // The calls refuse a bad key in different ways: saving logs and returns, the existence
        // check says false, the path is an empty optional, and loading throws.
        system.Save<std::int32_t>(1, key);
        EXPECT_FALSE(system.SaveExists(key));
        EXPECT_FALSE(system.FilePathOf(key).has_value());
        EXPECT_THROW(system.Load<std::int32_t>(key), std::invalid_argument);
        const auto errors = log->Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // Searching backwards from position 0 can match at the start alone, so this checks a
        // prefix without scanning the rest of the line.
        EXPECT_EQ(errors[0].rfind("Save key \"", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("is refused"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{}) << "nothing was written";

    // Without an extension, the names "." and ".." and a temporary file's name are left.
    system._directorySettings.extension = "";
    for (const std::string key : {".", "..", "k.tmp", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(system.FilePathOf(key).has_value());
    }
    // The ban is on names that end in .tmp, not on those that merely contain it.
    EXPECT_TRUE(system.FilePathOf("k.tmpx").has_value());
}

TEST_F(SaveSystemTest, ARefusedKeyIsLeftOutOfSaveAll) {
    IntSave& bad = Int("../bad", 1);
    IntSave& good = Int("good", 2);
    SaveSystem& system = System({&bad, &good});
    system._logEvents = false;
    system.Initialize();
    system._logEvents = true;
    good.Set(2);
    log->Clear();
    system.SaveAll();
    // The file for "../bad" would have landed one level up, as bad.save beside the slot folder, so
    // the parent folder is checked as well as the slot.
    EXPECT_EQ(FileNames(folder.Path() + "/saves"), std::vector<std::string>{"save"});
    EXPECT_EQ(FileNames(Slot()), std::vector<std::string>{"good.save"});
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Next Saves is saved: \ngood\n"});
}

TEST_F(SaveSystemTest, ASaveAllThatFailsForSomeKeysNamesThemAndKeepsTheirOldFiles) {
    IntSave& a = Int("a", 1);
    IntSave& b = Int("b", 2);
    IntSave& c = Int("c", 3);
    WriteBytes(Slot() + "a.save", BoxedIntStream(-1));
    // A folder with content where b's file goes: nothing can be renamed over it.
    fs::create_directories(Slot() + "b.save/old");
    SaveSystem& system = System({&a, &b, &c});
    // Registering without loading keeps the values 1, 2 and 3. Initialize would have read the -1
    // planted for a.
    for (SaveableBase* save : {static_cast<SaveableBase*>(&a), static_cast<SaveableBase*>(&b),
                               static_cast<SaveableBase*>(&c)})
        system.AddSavedItem(*save);
    system.SaveAll();
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(1));
    EXPECT_EQ(ReadBytes(Slot() + "c.save"), BoxedIntStream(3));
    EXPECT_TRUE(fs::is_directory(Slot() + "b.save/old"));
    // The three expected names are the whole content of the slot, so the failed attempt for b left
    // no temporary file behind.
    EXPECT_EQ(FileNames(Slot()), (std::vector<std::string>{"a.save", "b.save", "c.save"}));
    const auto errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The check stops after the path and the colon, because the text that follows is the reason
    // for the failed rename.
    EXPECT_EQ(errors[0].rfind("Save with key b was not saved, its old file is kept: cannot "
                              "replace " +
                                  Slot() + "b.save: ",
                              0),
              0u)
        << errors[0];
    // The summary names what really reached the disk: b is left out, and c is saved although it
    // comes after the failure.
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Next Saves is saved: \na\nc\n"});
}

TEST_F(SaveSystemTest, ASlotFolderThatCannotBeMadeFailsEveryKeyAndTouchesNothing) {
    IntSave& a = Int("a", 1);
    IntSave& b = Int("b", 2);
    // A file where the slot folder belongs.
    WriteBytes(folder.Path() + "/saves/save", {1, 2, 3});
    SaveSystem& system = System({&a, &b});
    system.AddSavedItem(a);
    system.AddSavedItem(b);
    system.SaveAll();
    EXPECT_EQ(ReadBytes(folder.Path() + "/saves/save"), (std::vector<std::uint8_t>{1, 2, 3}));
    // One line for the save-all, naming both keys with their reasons.
    const auto errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0].rfind("Saves with keys a and b were not saved, their old files are kept: a: ", 0),
        0u)
        << errors[0];
    EXPECT_NE(errors[0].find("; b: "), std::string::npos) << errors[0];
    // With nothing saved the summary is still written, as its heading with no keys under it.
    EXPECT_EQ(log->Texts(LogLevel::Info), std::vector<std::string>{"Next Saves is saved: \n"});
}

// A game that saves every frame into a folder it cannot write would write two lines a frame.
TEST_F(SaveSystemTest, AFailureIsToldOnceUntilTheKeyIsSavedAgain) {
    IntSave& a = Int("a", 1);
    IntSave& b = Int("b", 2);
    fs::create_directories(Slot() + "a.save/old");
    SaveSystem& system = System({&a, &b});
    system._logEvents = false;
    system.AddSavedItem(a);
    system.AddSavedItem(b);
    // Five attempts fail for the same reason and give one line, while b is written as usual beside
    // the failing key.
    for (int i = 0; i < 5; ++i) system.SaveAll();
    ASSERT_EQ(log->Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log->Texts(LogLevel::Error)[0].rfind("Save with key a was not saved, ", 0), 0u);
    EXPECT_EQ(ReadBytes(Slot() + "b.save"), BoxedIntStream(2));

    // Once it saves, it says so; failing again later is told again.
    fs::remove_all(Slot() + "a.save");
    log->Clear();
    system.SaveAll();
    system.SaveAll();
    // Two saves give one line, since just the first of them ends the failure. The line appears
    // although event logging is off, as the error lines do, so that switch governs the summaries
    // and not these messages.
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Save with key a is saved again"});
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(1));
    // The name now belongs to a regular file, which must go before a folder can be created under
    // it to bring the failure back.
    fs::remove(Slot() + "a.save");
    fs::create_directories(Slot() + "a.save/old");
    log->Clear();
    system.SaveAll();
    system.SaveAll();
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u);
}

// A disk that fails a write, a flush or a rename (full, or failing) fails the save: the old file
// keeps every byte, nothing is left beside it, and the failure is told once however often the
// game saves meanwhile.
TEST_F(SaveSystemTest, AFailingWriteFlushOrRenameFailsTheSaveOnceAndKeepsTheOldFile) {
    using Op = saving_test::RecordingFileSystem::Op;
    for (Op op : {Op::Write, Op::Flush, Op::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        log->Clear();
        WriteBytes(Slot() + "a.save", BoxedIntStream(-1));
        // Each pass gives its assets names of their own, and the next line sets the key back to
        // "a", so that all passes work on the same file. The new system in each pass has reported
        // no failure yet.
        IntSave& a = Int("a" + std::to_string(static_cast<int>(op)), 1);
        a._saveID._saveID = "a";
        auto& system = runtime.Assets().Create<SaveSystem>("save_system_" +
                                                           std::to_string(static_cast<int>(op)));
        system._saves = {&a};
        system._logEvents = false;
        // The failing file system is a local of the pass, so the planted bytes above are written
        // before it exists and the next pass starts with a new one.
        saving_test::RecordingFileSystem files;
        files.Fail(op, 0, EIO);
        // Three attempts must give one error line, which is what the count below checks.
        for (int i = 0; i < 3; ++i) system.SaveAll();
        EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(-1));
        EXPECT_EQ(FileNames(Slot()), std::vector<std::string>{"a.save"});
        const auto errors = log->Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(
            errors[0].rfind("Save with key a was not saved, its old file is kept: cannot ", 0), 0u)
            << errors[0];
        EXPECT_NE(errors[0].find("Input/output error"), std::string::npos) << errors[0];
        // Shows how far a save gets. A failed write or flush ends it before the rename, so the old
        // file is not touched. A failing rename is tried in all three attempts, so telling a
        // failure once does not mean giving up on the key.
        EXPECT_EQ(files.Only({Op::Rename}).size(), op == Op::Rename ? 3u : 0u);
    }
}

TEST_F(SaveSystemTest, AFailureForAnotherReasonIsToldAgain) {
    IntSave& a = Int("a", 1);
    fs::create_directories(Slot() + "a.save/old");
    SaveSystem& system = System({&a});
    system._logEvents = false;
    system.AddSavedItem(a);
    system.SaveAll();
    // Takes away the first obstacle, so that the next failure has a different cause: the slot
    // folder itself cannot be made.
    fs::remove_all(Slot());
    // A file where the slot folder belongs.
    WriteBytes(folder.Path() + "/saves/save", {1, 2, 3});
    system.SaveAll();
    system.SaveAll();
    const auto errors = log->Texts(LogLevel::Error);
    // Three failing saves, two lines: the second save fails for a new reason and is told, and the
    // third repeats that reason and stays quiet.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0], errors[1]);
}

TEST_F(SaveSystemTest, AReadOnlySlotFolderFailsEveryKeyAndKeepsTheOldFiles) {
    IntSave& a = Int("a", 1);
    WriteBytes(Slot() + "a.save", BoxedIntStream(-1));
    // Without write permission on the folder no file can be created in it or renamed into place,
    // although the old file itself stays readable.
    fs::permissions(Slot(), fs::perms::owner_read | fs::perms::owner_exec);
    SaveSystem& system = System({&a});
    {
        const tests::PermissionsBind bind;
        system.SaveAll();
    }
    // Write permission comes back before the checks, since the folder's content could not be
    // removed without it.
    fs::permissions(Slot(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(-1));
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u);
}

TEST_F(SaveSystemTest, StartUpRemovesWhatInterruptedSavesLeftInEverySlot) {
    WriteBytes(Slot() + "a.save", BoxedIntStream(3));
    WriteBytes(Slot() + "a.save.tmp", {0x00, 0x01});
    WriteBytes(folder.Path() + "/saves/second/b.save.tmp", {0x00});
    WriteBytes(Slot() + "notes.txt", {0x41});
    // Temporary names of keys this system does not know belong to someone else.
    WriteBytes(Slot() + "notes.save.tmp", {0x42});
    WriteBytes(folder.Path() + "/saves/second/c.save.tmp", {0x43});
    IntSave& a = Int("a");
    IntSave& b = Int("b");
    SaveSystem& system = System({&a, &b});
    // Adds the other slot before the start-up, so that its folder is swept too although it is not
    // the current one.
    system._subFolders.emplace_back("second");
    system.Initialize();
    EXPECT_EQ(a.File(), 3);
    // The temporary file of the known key a is gone. The one for notes stays, since no saveable
    // has that key, and so does the ordinary text file.
    EXPECT_EQ(FileNames(Slot()),
              (std::vector<std::string>{"a.save", "notes.save.tmp", "notes.txt"}));
    EXPECT_EQ(FileNames(folder.Path() + "/saves/second"), std::vector<std::string>{"c.save.tmp"});
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Removed " + Slot() +
                                                  "a.save.tmp, left behind by a save that did "
                                                  "not finish"));
}

TEST_F(SaveSystemTest, DeletingResetsEverySaveableAndRemovesTheFolder) {
    IntSave& a = Int("a", 1, 100);
    IntSave& b = Int("b", 2, 200);
    SaveSystem& system = System({&a, &b});
    // Called before any slot folder exists. The values still go back to the fallbacks of 100 and
    // 200, and with no file removed there is no summary.
    system.DeleteCurrentSave();
    EXPECT_EQ(a.File(), 100) << "reset even without a slot folder";
    EXPECT_EQ(b.File(), 200);
    EXPECT_TRUE(log->Lines().empty());

    system.SaveAll();
    log->Clear();
    system.DeleteCurrentSave();
    EXPECT_FALSE(fs::exists(Slot()));
    // Deleting the current save takes the slot folder with its content and leaves the folder that
    // holds the slots.
    EXPECT_TRUE(fs::exists(folder.Path() + "/saves"));
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Next save files was deleted:\n" + Slot() + "a.save\n" +
                                       Slot() + "b.save\n"});
}

TEST_F(SaveSystemTest, DeletingAllSavesTakesEverySlotAndLogsOnlyFilesDirectlyInTheFolder) {
    IntSave& a = Int("a", 1);
    SaveSystem& system = System({&a});
    system._subFolders.emplace_back("second");
    system.SaveAll();
    // Switching leaves the files of the first slot where they are, so after the second save both
    // slots have a folder for the deletion to take.
    system.SwitchSubFolder(1);
    system.SaveAll();
    log->Clear();
    system.DeleteAllSaves();
    EXPECT_FALSE(fs::exists(folder.Path() + "/saves"));
    EXPECT_TRUE(log->Lines().empty()) << "the saves folder holds only sub-folders";
}

TEST_F(SaveSystemTest, SwitchingTheSlotReloadsEverythingFromIt) {
    WriteBytes(folder.Path() + "/saves/second/a.save", BoxedIntStream(20));
    IntSave& a = Int("a", 1, -5);
    IntSave& b = Int("b", 2, -6);
    SaveSystem& system = System({&a, &b});
    // The trailing slash is part of the case: a name written with one gives the same path as one
    // without, not a doubled slash.
    system._subFolders.emplace_back("second/");
    system.SwitchSubFolder(1);
    EXPECT_EQ(system.CurrentSavePath(), folder.Path() + "/saves/second/");
    // The reload covers the whole list: a finds its 20 in the new slot, and b, which has no file
    // there, takes its fallback and not the 2 it held before.
    EXPECT_EQ(a.File(), 20);
    EXPECT_EQ(b.File(), -6);
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Next Saves is loaded: \na\nb WITH DEFAULT VALUE\n"});
}

TEST_F(SaveSystemTest, SwitchingToASlotThatDoesNotExistDefaultsEveryoneWithErrorLines) {
    IntSave& a = Int("a", 1, -5);
    SaveSystem& system = System({&a});
    system.SwitchSubFolder(3);
    // The bad id is kept and not replaced by a valid one. With one sub-folder, 0 is the only valid
    // id, so each load fails on the path and the saveable takes its default.
    EXPECT_EQ(system.CurrentSubFolderId(), 3);
    EXPECT_EQ(a.File(), -5);
    const auto errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Save with key a could not be loaded and takes its default values: sub-folder id 3 "
              "is outside the 1 sub-folders");
}

TEST_F(SaveSystemTest, TheAutosaverSavesEverythingOnItsTimer) {
    IntSave& a = Int("a", 1);
    SaveSystem& system = System({&a});
    // Set before Initialize, which creates the autosaver. With an interval of 3 seconds and steps
    // of one, nothing is written after two steps and the third writes.
    system._autosavingSettings.autosaveInterval =
        tarnwick::Extensions::Types::Optional<float>(3.0f);
    system.Initialize();
    a.Set(1);
    runtime.Step(1.0f);
    runtime.Step(1.0f);
    EXPECT_FALSE(fs::exists(Slot() + "a.save"));
    runtime.Step(1.0f);
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(1));
    // The timer starts anew after a save: the change is still not on disk at the fifth second and
    // arrives at the sixth.
    a.Set(2);
    runtime.Step(1.0f);
    runtime.Step(1.0f);
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(1));
    runtime.Step(1.0f);
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(2));
}

TEST_F(SaveSystemTest, QuittingLosingFocusAndPausingSaveAsTheSettingsSay) {
    IntSave& a = Int("a", 1);
    SaveSystem& system = System({&a});
    // Saving on pause is switched on here. Focus and quit keep their default settings, which are
    // off for the one and on for the other.
    system._autosavingSettings.onApplicationPause = true;
    system.Initialize();
    a.Set(1);
    runtime.SendApplicationFocus(false);
    EXPECT_FALSE(fs::exists(Slot() + "a.save")) << "losing focus is off by default";
    runtime.SendApplicationPause(true);
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(1));
    a.Set(2);
    runtime.SendApplicationQuit();
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(2));
}

TEST_F(SaveSystemTest, DestructUnbindsTheTriggersButLeavesTheAutosaver) {
    IntSave& a = Int("a", 1);
    EventObject<>& trigger = Trigger();
    SaveSystem& system = System({&a});
    system._saveTriggers = {&trigger};
    system.Initialize();
    a.Set(1);
    ASSERT_TRUE(system.Destruct());
    trigger.Invoke();
    EXPECT_FALSE(fs::exists(Slot() + "a.save"));
    // Destruct unbound the trigger, so its call above wrote nothing. The autosaver still lives in
    // its scene and saves when the application quits.
    runtime.SendApplicationQuit();
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(1));
}

// A save that would write what the file already holds leaves the file alone; any difference,
// ours or someone else's, makes it write.
TEST_F(SaveSystemTest, AnUnchangedSaveLeavesItsFileAlone) {
    IntSave& a = Int("a", 1);
    IntSave& b = Int("b", 2);
    SaveSystem& system = System({&a, &b});
    // A save writes a new file and renames it over the old one, so a rewritten file has another
    // inode and an untouched one keeps its own. This shows a rewrite even when the bytes are
    // equal, and does not depend on the resolution of file times.
    const auto inode = [&](const char* name) {
        struct stat info {};
        // A fatal assertion cannot be used here, since it returns without a value and this lambda
        // has one to return.
        EXPECT_EQ(::stat((Slot() + name).c_str(), &info), 0) << name;
        return info.st_ino;
    };
    system.SaveAll();
    const auto a1 = inode("a.save"), b1 = inode("b.save");
    system.SaveAll();
    EXPECT_EQ(inode("a.save"), a1);
    EXPECT_EQ(inode("b.save"), b1);
    a.Set(3);
    system.SaveAll();
    // The old file still exists while its replacement is written, so the two cannot share an inode
    // number.
    EXPECT_NE(inode("a.save"), a1);
    EXPECT_EQ(inode("b.save"), b1);
    EXPECT_EQ(ReadBytes(Slot() + "a.save"), BoxedIntStream(3));
    auto other = BoxedIntStream(2);
    // Flipping one bit keeps the length, so comparing sizes would miss it. The value in memory has
    // not changed either, so the system has to compare with what is on disk now and not with what
    // it wrote last.
    other.back() ^= 0x01;  // the end record, damaged by someone else
    WriteBytes(Slot() + "b.save", other);
    system.SaveAll();
    EXPECT_EQ(ReadBytes(Slot() + "b.save"), BoxedIntStream(2));
    // Holding the bytes means holding no more than them: a longer file that starts with them
    // is rewritten.
    auto longer = BoxedIntStream(2);
    longer.push_back(0x00);
    WriteBytes(Slot() + "b.save", longer);
    system.SaveAll();
    EXPECT_EQ(ReadBytes(Slot() + "b.save"), BoxedIntStream(2));
    EXPECT_EQ(FileNames(Slot()), (std::vector<std::string>{"a.save", "b.save"}));
}

TEST_F(SaveSystemTest, NrbfDumpReadsEveryFileItWrites) {
    GenericSave& progress = Pair("progress");
    // The value comes first and the index second: entry 0 becomes 3 and entry 1 becomes 4, which
    // the dump shows after the two leading zeros.
    progress.SetInt(3, 0);
    progress.SetInt(4, 1);
    IntSave& level = Int("level", 7);
    SaveSystem& system = System({&progress, &level});
    system.SaveAll();
    const std::map<std::string, std::string> expected = {
        {"level.save", "7\n"},
        {"progress.save", "[\n  0,\n  0,\n  3,\n  4\n]\n"},
    };
    ASSERT_EQ(FileNames(Slot()), (std::vector<std::string>{"level.save", "progress.save"}));
    for (const std::string& name : FileNames(Slot())) {
        SCOPED_TRACE(name);
        // The output goes beside the saves folder and not into the slot, where it would count as
        // one more save file.
        const std::string out = folder.Path() + "/dump.json";
        // The paths are in single quotes so that the shell takes a path with spaces as one word.
        const std::string command =
            std::string("'") + NRBF_TOOL + "' dump '" + Slot() + name + "' > '" + out + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const auto json = ReadBytes(out);
        const std::string text(json.begin(), json.end());
        EXPECT_EQ(text, expected.at(name));
    }
}

// Two runs of the game, one after the other, over the same data folder.
TEST(SaveSystemRestart, ProgressSurvivesARestart) {
    saving_test::DataFolder folder;
    // Plays one session: starts a runtime over the shared folder, loads, sets a new level and
    // returns what had been loaded. The runtime is a local, so nothing but the files carries over
    // to the next call.
    const auto run = [](std::int32_t levelToSet) {
        engine::Runtime runtime;
        // Built by hand and not with the fixture's helper, so no fallback of -1 is set, and the
        // first run reads 0.
        auto& level = runtime.Assets().Create<IntSave>("level");
        level._saveID.useGUID = false;
        level._saveID._saveID = "level";
        auto& system = runtime.Assets().Create<SaveSystem>("save_system");
        system._saves = {&level};
        system.Initialize();
        const std::int32_t loaded = level.File();
        level.Set(levelToSet);
        return loaded;  // the runtime's end is the application's quit, which saves
    };
    // Each run returns what the one before it set: no file gives 0, then come 4 and 5. The 6 is
    // stored as the last run ends.
    EXPECT_EQ(run(4), 0);
    EXPECT_EQ(run(5), 4);
    EXPECT_EQ(run(6), 5);
}

}  // namespace
