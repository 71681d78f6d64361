/*
 * Save files are written, read and cleaned up on a real disk in a temporary data folder, with
 * failures brought about by permissions, by odd things standing at a path, or by a recording file
 * system. A write goes to a file named after the target plus ".tmp", is flushed and closed, and is
 * then renamed over the target. After a failure the tests look for the same two things: the old
 * bytes are unchanged and no temporary file remains. Reads must refuse, with an exception,
 * whatever is not a readable regular file of acceptable size.
 */
#include "framework/saving/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "tests/framework/saving/PermissionsBind.h"
#include "tests/framework/saving/RecordingFileSystem.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using saving_test::FileNames;
using saving_test::ReadBytes;
using saving_test::WriteBytes;
using tarnwick::Runtime::GameData::Saving::SaveFile;
namespace fs = std::filesystem;

class SaveFileTest : public testing::Test {
protected:
    std::string At(const std::string& name) const { return folder.Path() + "/" + name; }
    saving_test::DataFolder folder;
};

// The buffer still holds 4 and 5 when the empty file is read, so Read has to replace its content,
// not add to it. An empty save is valid and comes back empty.
TEST_F(SaveFileTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    SaveFile::Write(At("k.save"), std::vector<std::uint8_t>{1, 2, 3});
    SaveFile::Write(At("k.save"), std::vector<std::uint8_t>{4, 5});
    EXPECT_EQ(ReadBytes(At("k.save")), (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"k.save"});
    std::vector<std::uint8_t> read;
    SaveFile::Read(At("k.save"), read);
    EXPECT_EQ(read, (std::vector<std::uint8_t>{4, 5}));
    SaveFile::Write(At("empty.save"), {});
    SaveFile::Read(At("empty.save"), read);
    EXPECT_TRUE(read.empty());
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    // A folder that may not be written makes the write fail before the rename.
    fs::create_directories(At("locked"));
    WriteBytes(At("locked/k.save"), {7, 7});
    // Read and search without write: names in the folder can be looked up, but no file can be
    // created, renamed or removed there.
    fs::permissions(At("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    {
        // The superuser would write in spite of the folder's permissions, and the expected
        // exception would not come. The block ends the restriction before the checks below.
        const tests::PermissionsBind bind;
        EXPECT_THROW(SaveFile::Write(At("locked/k.save"), std::vector<std::uint8_t>{1}),
                     std::runtime_error);
    }
    // Given back so that files in the folder can be removed again.
    fs::permissions(At("locked"), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(At("locked/k.save")), (std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(FileNames(At("locked")), std::vector<std::string>{"k.save"});

    // A folder with content at the target's place makes the rename fail.
    fs::create_directories(At("d.save/inside"));
    EXPECT_THROW(SaveFile::Write(At("d.save"), std::vector<std::uint8_t>{1}), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(At("d.save/inside")));
    // The rename is the last step to fail, when the temporary file is already complete, so the
    // write itself has to remove it.
    EXPECT_FALSE(fs::exists(At("d.save.tmp")));

    // A missing folder.
    EXPECT_THROW(SaveFile::Write(At("none/k.save"), std::vector<std::uint8_t>{1}),
                 std::runtime_error);
}

// Something standing at the temporary name must not block the key's saves for good, and a link
// there must not lead the write to another file.
TEST_F(SaveFileTest, WhateverStandsAtTheTemporaryNameMakesWayForTheWrite) {
    // The target of the link case. A write that followed the link would replace these two bytes.
    WriteBytes(At("outside"), {9, 9});
    // One thing that may stand at the temporary path; make puts it there, and gets the path of the
    // outside file for the case that links to it.
    struct Case {
        const char* name;
        void (*make)(const std::string& temporary, const std::string& outside);
        // Only a folder is worth a line: nothing of ours is ever a folder there.
        bool warns;
    };
    const Case cases[] = {
        {"a leftover file", [](const std::string& t, const std::string&) { WriteBytes(t, {5}); },
         false},
        {"an empty folder",
         [](const std::string& t, const std::string&) { fs::create_directory(t); }, true},
        {"a folder with files",
         [](const std::string& t, const std::string&) {
             // A nested folder with a file in it, so removing a single empty folder is not enough.
             fs::create_directories(t + "/inner");
             WriteBytes(t + "/inner/x", {1});
         },
         true},
        {"a link to another file",
         [](const std::string& t, const std::string& o) { fs::create_symlink(o, t); }, false},
        {"a dangling link",
         [](const std::string& t, const std::string&) { fs::create_symlink("/nowhere/x", t); },
         false},
        {"a pipe", [](const std::string& t, const std::string&) { ::mkfifo(t.c_str(), 0644); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture log;
        // Old content is put back for each case. Otherwise the 1 and 2 from the case before would
        // hide a write that did nothing.
        WriteBytes(At("k.save"), {7, 7});
        c.make(At("k.save.tmp"), At("outside"));
        ASSERT_NO_THROW(SaveFile::Write(At("k.save"), std::vector<std::uint8_t>{1, 2}));
        // symlink_status looks at the name itself. If a link had been renamed into place,
        // is_regular_file on the plain path would follow it and could still say yes.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(At("k.save"))));
        EXPECT_EQ(ReadBytes(At("k.save")), (std::vector<std::uint8_t>{1, 2}));
        EXPECT_EQ(ReadBytes(At("outside")), (std::vector<std::uint8_t>{9, 9}));
        // The temporary name is gone in every case, and nothing else was left beside the two
        // files.
        EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"k.save", "outside"}));
        const std::vector<std::string> warnings = log->Texts(engine::LogLevel::Warning);
        if (c.warns) {
            EXPECT_EQ(warnings, std::vector<std::string>{"Removed the folder " + At("k.save.tmp") +
                                                         ", which stood where a save writes its "
                                                         "temporary file"});
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

TEST_F(SaveFileTest, ReadRefusesWhatIsNotARegularFileWithoutBlocking) {
    fs::create_directories(At("folder.save"));
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a Read that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(At("pipe.save").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    // Only a part of each message is given, since the path is checked separately.
    const Case cases[] = {
        {"missing", At("missing.save"), "No such file"},
        {"folder", At("folder.save"), "is a folder"},
        {"pipe", At("pipe.save"), "is a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out{9};
        try {
            SaveFile::Read(c.path, out);
            ADD_FAILURE() << "read " << c.path;
        } catch (const std::runtime_error& error) {
            // The message must name both the reason and the path, so that a log line alone tells
            // which save was refused and why.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
    }
}

TEST_F(SaveFileTest, ReadRefusesAFileLargerThanAnySave) {
    {
        // The inner block closes the stream, so the byte is in the file before Read looks at its
        // size.
        std::ofstream big(At("big.save"), std::ios::binary);
        // Seeking to kMaxBytes and writing one byte gives a size of kMaxBytes + 1, the smallest
        // that is too large, without writing the bytes before it.
        big.seekp(SaveFile::kMaxBytes);
        big.put('x');
    }
    std::vector<std::uint8_t> out;
    EXPECT_THROW(SaveFile::Read(At("big.save"), out), std::runtime_error);
    // Nothing may have been handed over before the refusal.
    EXPECT_TRUE(out.empty());
}

TEST_F(SaveFileTest, ReadRefusesAFileItMayNotRead) {
    WriteBytes(At("locked.save"), {1});
    fs::permissions(At("locked.save"), fs::perms::none);
    std::vector<std::uint8_t> out;
    // Without this the superuser could read the file although its permissions are empty. It lasts
    // until the end of the test and is undone before the fixture removes the folder.
    const tests::PermissionsBind bind;
    EXPECT_THROW(SaveFile::Read(At("locked.save"), out), std::runtime_error);
}

TEST_F(SaveFileTest, CreateFoldersMakesEveryMissingFolderAndAcceptsOnesThatExist) {
    // Two levels are missing at once, and the path ends in a slash, which must not count as a
    // further, nameless folder.
    SaveFile::CreateFolders(At("saves/save/"));
    EXPECT_TRUE(fs::is_directory(At("saves/save")));
    SaveFile::CreateFolders(At("saves/second"));
    // The repeated call must pass without an exception.
    SaveFile::CreateFolders(At("saves/second"));
    EXPECT_EQ(FileNames(At("saves")), (std::vector<std::string>{"save", "second"}));
    // A plain file in the middle of the path cannot be passed through, so the call has to fail
    // instead of replacing it.
    WriteBytes(At("file"), {1});
    EXPECT_THROW(SaveFile::CreateFolders(At("file/sub")), std::runtime_error);
}

TEST_F(SaveFileTest, RemoveUnfinishedTakesOnlyTheTemporaryFilesOfTheNamedTargets) {
    for (const char* name :
         {"a.save", "a.save.tmp", "b.save.tmp", "notes.tmp", "c.save.damaged", "notes.save.tmp"})
        WriteBytes(At(name), {1});
    // A folder and a link under temporary names of named targets: both stay, as only regular files
    // are taken.
    fs::create_directories(At("d.save.tmp"));
    fs::create_symlink(At("a.save"), At("e.save.tmp"));
    // b.save has a temporary file but no save, and f.save has neither. notes.save is not in the
    // list, so its temporary file must stay.
    const std::vector<std::string> targets = {"a.save", "b.save", "d.save", "e.save", "f.save"};
    const std::vector<std::string> removed = SaveFile::RemoveUnfinished(folder.Path(), targets);
    EXPECT_EQ(removed, (std::vector<std::string>{At("a.save.tmp"), At("b.save.tmp")}));
    EXPECT_EQ(FileNames(folder.Path()),
              (std::vector<std::string>{"a.save", "c.save.damaged", "d.save.tmp", "e.save.tmp",
                                        "notes.save.tmp", "notes.tmp"}));
    // A folder that does not exist yet, as before a first save, is an empty result and no error.
    EXPECT_TRUE(SaveFile::RemoveUnfinished(At("missing"), targets).empty());
}

// The order is what makes a write crash-safe: the bytes reach the disk before the rename can, and
// the rename is made durable after it.
TEST_F(SaveFileTest, EveryRenameIsPrecededByAFlushOfItsFile) {
    using Op = saving_test::RecordingFileSystem::Op;
    saving_test::RecordingFileSystem files;
    SaveFile::Write(At("k.save"), std::vector<std::uint8_t>{1, 2});
    // With FolderSync::Later the write ends at the rename and the folder is not flushed. The list
    // below thus has seven operations for the first file and six for the second.
    SaveFile::Write(At("l.save"), std::vector<std::uint8_t>{3}, SaveFile::FolderSync::Later);
    std::vector<std::pair<Op, std::string>> seen;
    for (const auto& record : files.Records()) seen.emplace_back(record.op, record.path);
    const std::string temporary = At("k.save.tmp"), later = At("l.save.tmp");
    EXPECT_EQ(seen, (std::vector<std::pair<Op, std::string>>{
                        {Op::Remove, temporary},
                        {Op::Create, temporary},
                        {Op::Write, temporary},
                        {Op::Flush, temporary},
                        {Op::Close, temporary},
                        {Op::Rename, temporary},
                        {Op::FlushFolder, folder.Path()},
                        {Op::Remove, later},
                        {Op::Create, later},
                        {Op::Write, later},
                        {Op::Flush, later},
                        {Op::Close, later},
                        {Op::Rename, later},
                    }));
    // Counted from 0, record 2 is the first file's write and record 5 its rename. The list above
    // compares only kinds and paths, so the bytes and the rename's target are checked here.
    EXPECT_EQ(files.Records()[2].bytes, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(files.Records()[5].to, At("k.save"));
}

// Whichever step fails, the write fails with the step's reason, the old file keeps every byte and
// the temporary file is gone.
TEST_F(SaveFileTest, AFailingStepFailsTheWriteAndKeepsTheOldFile) {
    using Op = saving_test::RecordingFileSystem::Op;
    struct Case {
        Op op;
        const char* says;
    };
    // The steps up to the close work on the temporary file and report that it cannot be written; a
    // failed rename reports that the target cannot be replaced.
    const Case cases[] = {
        {Op::Create, "cannot write "},   {Op::Write, "cannot write "},
        {Op::Flush, "cannot write "},    {Op::Close, "cannot write "},
        {Op::Rename, "cannot replace "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        WriteBytes(At("k.save"), {7, 7, 7});
        // Made anew for each case, so no failure set for one step carries over, and made after the
        // old file is in place.
        saving_test::RecordingFileSystem files;
        // The first operation of this kind fails with "no space left", whose text must reach the
        // caller's message.
        files.Fail(c.op, 1, ENOSPC);
        try {
            SaveFile::Write(At("k.save"), std::vector<std::uint8_t>{1});
            ADD_FAILURE() << "the write went through";
        } catch (const std::runtime_error& error) {
            // rfind from position 0 can match only at the very start, so this checks how the
            // message begins.
            EXPECT_EQ(std::string(error.what()).rfind(c.says, 0), 0u) << error.what();
            EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(ReadBytes(At("k.save")), (std::vector<std::uint8_t>{7, 7, 7}));
        EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"k.save"});
    }
}

}  // namespace
