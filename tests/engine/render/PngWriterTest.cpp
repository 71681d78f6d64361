/*
 * Writes small pictures into a scratch directory and checks that an ordinary file is replaced,
 * while a link or a pipe is refused with an error that names the path. The fixture makes the
 * directory before each test and removes it with its contents afterwards.
 */
#include "engine/render/internal/PngWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PngWriterTest : public testing::Test {
protected:
    PngWriterTest() { fs::create_directories(dir); }
    ~PngWriterTest() override { fs::remove_all(dir); }

    static std::string Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("tower-png-" + std::to_string(::getpid()));
    // Four pixels, to match the 2 x 2 size passed to Write.
    std::vector<engine::Rgba8> pixels = std::vector<engine::Rgba8>(4, engine::Rgba8{1, 2, 3, 255});
};

TEST_F(PngWriterTest, WritesAPngAndReplacesAnOldFile) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before Write
    // runs.
    std::ofstream(dir / "shot.png") << "an older and longer file than the picture will be, by far";
    std::string error;
    ASSERT_TRUE(engine::PngWriter::Write((dir / "shot.png").string(), 2, 2, pixels, error))
        << error;
    const std::string bytes = Content(dir / "shot.png");
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.find("older"), std::string::npos);
}

// A screenshot's name follows the rules of every file the game writes: a link there is not
// written through, a pipe there does not block the game.
TEST_F(PngWriterTest, ALinkOrAPipeAtTheNameIsRefusedAndTouchesNothing) {
    std::ofstream(dir / "victim") << "keep";
    fs::create_symlink(dir / "victim", dir / "link.png");
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    for (const char* name : {"link.png", "pipe.png"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(engine::PngWriter::Write((dir / name).string(), 2, 2, pixels, error));
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind((dir / name).string() + " is a ", 0), 0u) << error;
    }
    EXPECT_EQ(Content(dir / "victim"), "keep");
}

}  // namespace
