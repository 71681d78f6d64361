/*
 * Exercises SafeFile against real files in a temporary folder that is made anew for each test.
 * Files, links and pipes are set up with the standard library and POSIX calls, opened through
 * SafeFile::Open, then checked through the error text or by reading the bytes back with a plain
 * stream. Refusals and system failures alike must arrive as FileError.
 */
#include "engine/files/SafeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::FileError;
using engine::SafeFile;
namespace fs = std::filesystem;
using Access = SafeFile::Access;

class SafeFileTest : public testing::Test {
protected:
    SafeFileTest() {
        // Tests in one process share this path, so each starts by clearing it. remove_all on a
        // missing path is not an error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SafeFileTest() override { fs::remove_all(dir); }

    std::string At(const std::string& name) const { return (dir / name).string(); }
    static std::string Content(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // The process id keeps test programs running side by side out of each other's files. The
    // member initialiser runs before the constructor body, which already uses the path.
    fs::path dir = fs::temp_directory_path() / ("tower-safefile-" + std::to_string(::getpid()));
};

// Whatever stands at the path, every kind of open returns at once: a refusal that names what is
// there, and the thing itself untouched (a link's target above all).
TEST_F(SafeFileTest, EveryAccessRefusesWhatIsNotARegularFileWithoutBlockingOrFollowing) {
    Put(At("target"), "keep");
    fs::create_directories(At("folder"));
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    fs::create_symlink(At("target"), At("link"));
    fs::create_symlink(At("nowhere"), At("dangling"));
    fs::create_symlink(At("folder"), At("folder-link"));
    struct Case {
        std::string path;
        const char* says;
    };
    // A link is reported as a link whatever it points to: a file, a folder or nothing.
    const Case cases[] = {
        {At("folder"), " is a folder, not a regular file"},
        {At("pipe"), " is a pipe, not a regular file"},
        {At("link"), " is a link, not a regular file"},
        {At("dangling"), " is a link, not a regular file"},
        {At("folder-link"), " is a link, not a regular file"},
        {"/dev/null", " is a device, not a regular file"},
    };
    // CreateNew is left out here; the next test covers how it refuses a path that exists.
    for (Access access : {Access::Read, Access::Append, Access::Replace}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path + " access " + std::to_string(static_cast<int>(access)));
            try {
                SafeFile::Open(c.path, access);
                // Reached only when Open returns; the failure is recorded and the loop goes on to
                // the remaining cases.
                ADD_FAILURE() << "opened";
            } catch (const FileError& error) {
                // The right side is a std::string, so this compares the text and not two pointers.
                EXPECT_EQ(error.what(), c.path + c.says);
            }
        }
    }
    EXPECT_EQ(Content(At("target")), "keep");
    // Append creates a missing file, so an open that followed the dangling link would have left a
    // file here.
    EXPECT_FALSE(fs::exists(At("nowhere")));
}

TEST_F(SafeFileTest, OpenFailuresGiveTheSystemsReason) {
    Put(At("there"), "x");
    struct Case {
        std::string path;
        Access access;
        std::string message;
    };
    // Append creates a missing file but not a missing folder, so "none/x" fails as a missing path
    // does for Read.
    const Case cases[] = {
        {At("missing"), Access::Read,
         "cannot open " + At("missing") + ": No such file or directory"},
        {At("none/x"), Access::Append,
         "cannot open " + At("none/x") + ": No such file or directory"},
        {At("there"), Access::CreateNew, "cannot open " + At("there") + ": File exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            SafeFile::Open(c.path, c.access);
            ADD_FAILURE() << "opened";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST_F(SafeFileTest, AppendAddsReplaceEmptiesAndReadReadsBack) {
    Put(At("log"), "one\n");
    {
        SafeFile file = SafeFile::Open(At("log"), Access::Append);
        file.Write(std::string("two\n"));
        file.Close();
    }
    EXPECT_EQ(Content(At("log")), "one\ntwo\n");
    {
        SafeFile file = SafeFile::Open(At("log"), Access::Replace);
        // There is no Close here: the end of the block must be enough for the text to be in the
        // file when it is read below.
        file.Write(std::string("new"));
    }
    EXPECT_EQ(Content(At("log")), "new");
    // The second argument is the largest size accepted: three bytes pass a limit of 3 and throw at
    // a limit of 2.
    const std::vector<std::uint8_t> bytes = SafeFile::ReadWhole(At("log"), 3);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
    EXPECT_THROW(SafeFile::ReadWhole(At("log"), 2), FileError);
    SafeFile fresh = SafeFile::Open(At("fresh"), Access::CreateNew);
    EXPECT_EQ(fresh.Size(), 0);
}

// A writer blocks on a pipe only while the pipe has no reader; with one there the open
// succeeds, so the refusal must come from looking at what was opened.
TEST_F(SafeFileTest, APipeWithAReaderIsRefusedToo) {
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    // O_NONBLOCK lets the read end open at once; without it this call would wait for a writer that
    // never comes.
    const int reader = ::open(At("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_THROW(SafeFile::Open(At("pipe"), Access::Append), FileError);
    ::close(reader);
}

// What was opened stays blocking for its reads and writes, so that no caller sees short writes.
TEST_F(SafeFileTest, AnOpenedFileIsNoLongerNonBlocking) {
    SafeFile file = SafeFile::Open(At("f"), Access::Append);
    // Should fcntl fail, its -1 has every bit set, so the check fails too instead of passing by
    // accident.
    EXPECT_EQ(::fcntl(file.Descriptor(), F_GETFL) & O_NONBLOCK, 0);
}

}  // namespace
