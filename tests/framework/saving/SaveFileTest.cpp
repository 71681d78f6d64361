#include "framework/saving/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/framework/saving/PermissionsBind.h"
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
    // A folder at the temporary file's place makes the write fail before the rename.
    WriteBytes(At("k.save"), {7, 7});
    fs::create_directories(At("k.save.tmp/inside"));
    EXPECT_THROW(SaveFile::Write(At("k.save"), std::vector<std::uint8_t>{1}), std::runtime_error);
    EXPECT_EQ(ReadBytes(At("k.save")), (std::vector<std::uint8_t>{7, 7}));

    // A folder with content at the target's place makes the rename fail.
    fs::create_directories(At("d.save/inside"));
    EXPECT_THROW(SaveFile::Write(At("d.save"), std::vector<std::uint8_t>{1}), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(At("d.save/inside")));
    EXPECT_FALSE(fs::exists(At("d.save.tmp")));

    // A missing folder.
    EXPECT_THROW(SaveFile::Write(At("none/k.save"), std::vector<std::uint8_t>{1}),
                 std::runtime_error);
}

TEST_F(SaveFileTest, ReadRefusesWhatIsNotARegularFileWithoutBlocking) {
    fs::create_directories(At("folder.save"));
    ASSERT_EQ(::mkfifo(At("pipe.save").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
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
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
    }
}

TEST_F(SaveFileTest, ReadRefusesAFileLargerThanAnySave) {
    {
        std::ofstream big(At("big.save"), std::ios::binary);
        big.seekp(SaveFile::kMaxBytes);
        big.put('x');
    }
    std::vector<std::uint8_t> out;
    EXPECT_THROW(SaveFile::Read(At("big.save"), out), std::runtime_error);
    EXPECT_TRUE(out.empty());
}

TEST_F(SaveFileTest, ReadRefusesAFileItMayNotRead) {
    WriteBytes(At("locked.save"), {1});
    fs::permissions(At("locked.save"), fs::perms::none);
    std::vector<std::uint8_t> out;
    const tests::PermissionsBind bind;
    EXPECT_THROW(SaveFile::Read(At("locked.save"), out), std::runtime_error);
}

TEST_F(SaveFileTest, CreateFoldersMakesEveryMissingFolderAndAcceptsOnesThatExist) {
    SaveFile::CreateFolders(At("saves/save/"));
    EXPECT_TRUE(fs::is_directory(At("saves/save")));
    SaveFile::CreateFolders(At("saves/second"));
    SaveFile::CreateFolders(At("saves/second"));
    EXPECT_EQ(FileNames(At("saves")), (std::vector<std::string>{"save", "second"}));
    WriteBytes(At("file"), {1});
    EXPECT_THROW(SaveFile::CreateFolders(At("file/sub")), fs::filesystem_error);
}

TEST_F(SaveFileTest, RemoveUnfinishedTakesOnlyTheTemporaryFilesOfSaves) {
    for (const char* name : {"a.save", "a.save.tmp", "b.save.tmp", "notes.tmp", "c.save.damaged"})
        WriteBytes(At(name), {1});
    fs::create_directories(At("d.save.tmp"));
    const std::vector<std::string> removed = SaveFile::RemoveUnfinished(folder.Path(), ".save");
    std::vector<std::string> sorted = removed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{At("a.save.tmp"), At("b.save.tmp")}));
    EXPECT_EQ(FileNames(folder.Path()),
              (std::vector<std::string>{"a.save", "c.save.damaged", "d.save.tmp", "notes.tmp"}));
    EXPECT_TRUE(SaveFile::RemoveUnfinished(At("missing"), ".save").empty());
}

}  // namespace
