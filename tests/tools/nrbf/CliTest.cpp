// The nrbf program itself, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/serialization/TestVectors.h"
#include "tools/nrbf/JsonValue.h"

namespace tools::nrbf {
namespace {

namespace fs = std::filesystem;

// What one run left behind: the exit code, or -1 if the command did not exit normally, and the
// full text of both streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes unchanged. A file that can't be opened reads as an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// program started next finds the whole file.
void Spill(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test its own scratch directory and a way to run the program in a shell with its
// output captured there.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's files.
        _dir = fs::temp_directory_path() /
               ("nrbf-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path File(const std::string& name) const { return _dir / name; }

    // The arguments go to the shell as they are, so paths must pass through Quoted first. Each run
    // overwrites the same two capture files, which is why their text is copied into the Outcome
    // before returning.
    Outcome Nrbf(const std::string& arguments) const {
        const std::string command = std::string("'") + NRBF_TOOL + "' " + arguments + " > '" +
                                    File("stdout").string() + "' 2> '" + File("stderr").string() +
                                    "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status and not the exit code, so it has to be unpacked.
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(File("stdout")),
                       Slurp(File("stderr"))};
    }

    // Appended rather than "'" + string: GCC 12 at -O3 reports a false overlap for that.
    std::string Quoted(const fs::path& path) const {
        std::string quoted = "'";
        quoted += path.string();
        quoted += '\'';
        return quoted;
    }

private:
    fs::path _dir;
};

TEST_F(CliTest, WriteThenDumpRoundTripsEveryTableValue) {
    for (const auto& vector : engine::nrbf::test::TestVectors()) {
        const Json json = ToJson(vector.value);
        // Uses the same two-space indent as the program, which lets the dump below be compared as
        // text. The program adds one newline at the end.
        Spill(File("in.json"), json.dump(2));
        const Outcome written =
            Nrbf("write " + Quoted(File("in.json")) + " " + Quoted(File("out.bin")));
        // A failed write leaves nothing useful to compare, so the test stops here and shows the
        // program's own message.
        ASSERT_EQ(written.status, 0) << vector.name << ": " << written.err;
        const std::string bytes = Slurp(File("out.bin"));
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), vector.bytes)
            << vector.name;

        const Outcome dump = Nrbf("dump " + Quoted(File("out.bin")));
        ASSERT_EQ(dump.status, 0) << vector.name << ": " << dump.err;
        EXPECT_EQ(dump.out, json.dump(2) + "\n") << vector.name;
    }
}

TEST_F(CliTest, DumpsEveryCaptureAndWritesItBackByteForByte) {
    const fs::path captures = TOWER_NRBF_CAPTURES;
    ASSERT_TRUE(fs::is_directory(captures)) << "no captures in " << captures;
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(captures)) {
        if (entry.path().extension() != ".bin") continue;
        ++seen;
        const Outcome dump = Nrbf("dump " + Quoted(entry.path()));
        ASSERT_EQ(dump.status, 0) << entry.path() << ": " << dump.err;
        // The dump is fed back exactly as printed, which shows that its output is complete input
        // for write.
        Spill(File("dumped.json"), dump.out);
        const Outcome written =
            Nrbf("write " + Quoted(File("dumped.json")) + " " + Quoted(File("again.bin")));
        ASSERT_EQ(written.status, 0) << entry.path() << ": " << written.err;
        EXPECT_EQ(Slurp(File("again.bin")), Slurp(entry.path())) << entry.path();
    }
    // Without a fixed number, an empty or partly filled directory would pass, since the loop would
    // simply check less.
    EXPECT_EQ(seen, 12);
}

TEST_F(CliTest, CaptureDumpsShowTheirContent) {
    const fs::path captures = TOWER_NRBF_CAPTURES;
    ASSERT_TRUE(fs::is_directory(captures)) << "no captures in " << captures;
    const auto dump = [&](const char* name) {
        const Outcome run = Nrbf("dump " + Quoted(captures / name));
        // EXPECT is used because ASSERT returns without a value, which a lambda returning Json
        // can't do. If the run fails with no output, the parse throws and ends the test.
        EXPECT_EQ(run.status, 0) << run.err;
        return Json::parse(run.out);
    };
    EXPECT_EQ(dump("cap_boxed_int32_42.bin"), 42);
    EXPECT_EQ(dump("cap_boxed_bool_true.bin"), true);
    // A braced list becomes a JSON object when all its elements are pairs that start with a
    // string. That makes the outer list an object and the numbers an array.
    EXPECT_EQ(dump("cap_int32_array.bin"), Json({{"$array", "Int32"}, {"items", {2, 3, 5, 7}}}));
    EXPECT_EQ(dump("cap_string_array.bin"),
              Json({{"$array", "String"}, {"items", {"first", nullptr, "third"}}}));
    // An object array that nothing refers to a second time prints as a bare list, without $array.
    EXPECT_EQ(dump("cap_objarr_one_null.bin"), Json::array({nullptr}));
    const Json cycle = dump("cap_cycle.bin");
    // The third member points back to the object that holds it, so it prints as a reference to the
    // outer $id.
    EXPECT_EQ(cycle["members"][2]["value"], Json({{"$ref", cycle["$id"]}}));
    const Json shared = dump("cap_shared_ref.bin");
    // The first meeting prints the object with its $id, and the second prints just the reference.
    EXPECT_EQ(shared["members"][1]["value"],
              Json({{"$ref", shared["members"][0]["value"]["$id"]}}));
}

TEST_F(CliTest, RecordsModeListsTheRecords) {
    const auto vectors = engine::nrbf::test::TestVectors();
    Spill(File("v.bin"), std::string(vectors[0].bytes.begin(), vectors[0].bytes.end()));
    const Outcome run = Nrbf("dump " + Quoted(File("v.bin")) + " --records");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json records = Json::parse(run.out);
    EXPECT_EQ(records.front()["record"], "SerializationHeader");
    EXPECT_EQ(records.back()["record"], "MessageEnd");
}

// Exit code 1 means the work failed, 2 means the command line was wrong, and 0 covers a request
// for help.
TEST_F(CliTest, DamageAndMisuseAreReportedWithAnExitCode) {
    auto bytes = engine::nrbf::test::TestVectors()[0].bytes;
    // Losing three bytes takes away the one-byte end record and part of what comes before it.
    bytes.resize(bytes.size() - 3);
    Spill(File("cut.bin"), std::string(bytes.begin(), bytes.end()));
    const Outcome cut = Nrbf("dump " + Quoted(File("cut.bin")));
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("truncated at offset"), std::string::npos) << cut.err;
    // The record listing has to notice the cut too, since it is a separate way of reading the
    // file.
    EXPECT_EQ(Nrbf("dump " + Quoted(File("cut.bin")) + " --records").status, 1);

    Spill(File("bad.json"), R"({"$class": "X", "oops": 1})");
    const Outcome bad = Nrbf("write " + Quoted(File("bad.json")) + " " + Quoted(File("x.bin")));
    EXPECT_EQ(bad.status, 1);
    // The message must name the offending key, so that a user can find it in the input.
    EXPECT_NE(bad.err.find("oops"), std::string::npos) << bad.err;

    // A null is fine inside an array or a member but is refused as the whole value.
    Spill(File("null.json"), "null");
    EXPECT_EQ(Nrbf("write " + Quoted(File("null.json")) + " " + Quoted(File("x.bin"))).status, 1);
    EXPECT_EQ(Nrbf("dump " + Quoted(File("missing.bin"))).status, 1);
    EXPECT_EQ(Nrbf("").status, 2);
    // Neither file exists, yet the code is 2 and not the 1 of a missing file, so the arguments are
    // judged before anything is opened.
    EXPECT_EQ(Nrbf("dump a b").status, 2);
    EXPECT_EQ(Nrbf("--help").status, 0);
}

}  // namespace
}  // namespace tools::nrbf
