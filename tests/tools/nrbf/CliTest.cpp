// The nrbf program itself, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// `status` is the tool's exit code, or -1 when the shell did not exit normally. The two strings
// hold everything that was written to standard output and standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a test that cares about the difference
// has to check for existence as well.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, destroyed at the end of the statement. The bytes are therefore
// flushed and the file closed before a tool run can look at it. An existing file is replaced.
void Spill(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // different processes out of each other's files.
        _dir = fs::temp_directory_path() /
               ("nrbf-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    // A link in the directory is removed as a link, without following it to its target.
    void TearDown() override { fs::remove_all(_dir); }

    // Joins the name to the test's directory and creates nothing, so it also serves for files that
    // must be absent.
    fs::path File(const std::string& name) const { return _dir / name; }

    // "--timeout-guard ARGS" runs the tool under a 20 s timeout; "--file-limit JSON OUT" writes
    // under a file size limit of a few blocks, its signal ignored so that writes fail instead.
    Outcome Nrbf(std::string arguments) const {
        std::string prefix;
        if (arguments.starts_with("--timeout-guard ")) {
            // 16 is the length of "--timeout-guard " with its trailing space, and 13 below is that
            // of "--file-limit ". Both numbers must change with the words they cut off.
            arguments.erase(0, 16);
            // On expiry timeout ends the tool and reports a status of its own, 124 in the plain
            // case, which cannot be mistaken for the tool's 1. If the tool ignores the first
            // signal, it is killed 5 seconds later.
            prefix = "timeout -k 5 20 ";
        } else if (arguments.starts_with("--file-limit ")) {
            arguments = "write " + arguments.substr(13);
            // An ignored signal stays ignored in the programs the shell starts, so the tool gets
            // an error from its write instead of being ended by the signal. The limit lasts as
            // long as this one shell.
            prefix = "trap '' XFSZ; ulimit -f 8; ";
        }
        // The arguments go in unquoted because they hold several words; callers wrap paths with
        // Quoted. Each run overwrites the same stdout and stderr files, so Outcome carries their
        // contents rather than their paths.
        const std::string command = prefix + "'" + NRBF_TOOL + "' " + arguments + " > '" +
                                    File("stdout").string() + "' 2> '" + File("stderr").string() +
                                    "'";
        // std::system returns a wait status, not an exit code, hence the WIFEXITED and WEXITSTATUS
        // unpacking below.
        const int status = std::system(command.c_str());
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(File("stdout")),
                       Slurp(File("stderr"))};
    }

    // Appended rather than "'" + string: GCC 12 at -O3 reports a false overlap for that.
    std::string Quoted(const fs::path& path) const {
        // Single quotes keep the shell from splitting or expanding the path. The path itself must
        // not contain one.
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
        // Written with an indent of 2 because the dump uses the same layout. The text can then be
        // compared exactly, with just the final newline added.
        Spill(File("in.json"), json.dump(2));
        const Outcome written =
            Nrbf("write " + Quoted(File("in.json")) + " " + Quoted(File("out.bin")));
        ASSERT_EQ(written.status, 0) << vector.name << ": " << written.err;
        const std::string bytes = Slurp(File("out.bin"));
        // The file is compared with the expected bytes before it is dumped, so an error made alike
        // by writer and reader cannot cancel itself out.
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
        // The dump is passed on exactly as printed, which makes this a test that the JSON keeps
        // all that is needed to rebuild the file.
        Spill(File("dumped.json"), dump.out);
        const Outcome written =
            Nrbf("write " + Quoted(File("dumped.json")) + " " + Quoted(File("again.bin")));
        ASSERT_EQ(written.status, 0) << entry.path() << ": " << written.err;
        EXPECT_EQ(Slurp(File("again.bin")), Slurp(entry.path())) << entry.path();
    }
    // Without this count an empty directory would pass, since the loop would have nothing to
    // check. Adding or removing a capture means changing the number.
    EXPECT_EQ(seen, 12);
}

TEST_F(CliTest, CaptureDumpsShowTheirContent) {
    const fs::path captures = TOWER_NRBF_CAPTURES;
    ASSERT_TRUE(fs::is_directory(captures)) << "no captures in " << captures;
    // EXPECT is used because ASSERT returns without a value, which a lambda returning Json does
    // not allow. After a failed run the parse still takes place.
    const auto dump = [&](const char* name) {
        const Outcome run = Nrbf("dump " + Quoted(captures / name));
        EXPECT_EQ(run.status, 0) << run.err;
        return Json::parse(run.out);
    };
    EXPECT_EQ(dump("cap_boxed_int32_42.bin"), 42);
    EXPECT_EQ(dump("cap_boxed_bool_true.bin"), true);
    EXPECT_EQ(dump("cap_int32_array.bin"), Json({{"$array", "Int32"}, {"items", {2, 3, 5, 7}}}));
    EXPECT_EQ(dump("cap_string_array.bin"),
              Json({{"$array", "String"}, {"items", {"first", nullptr, "third"}}}));
    EXPECT_EQ(dump("cap_objarr_one_null.bin"), Json::array({nullptr}));
    const Json cycle = dump("cap_cycle.bin");
    // The third member points back at the object that holds it, so it appears as a reference to
    // the outer id instead of an endless nesting.
    EXPECT_EQ(cycle["members"][2]["value"], Json({{"$ref", cycle["$id"]}}));
    const Json shared = dump("cap_shared_ref.bin");
    // An object reached twice is written out at its first place, with an id, and the second place
    // just refers to that id.
    EXPECT_EQ(shared["members"][1]["value"],
              Json({{"$ref", shared["members"][0]["value"]["$id"]}}));
}

TEST_F(CliTest, RecordsModeListsTheRecords) {
    const auto vectors = engine::nrbf::test::TestVectors();
    Spill(File("v.bin"), std::string(vectors[0].bytes.begin(), vectors[0].bytes.end()));
    const Outcome run = Nrbf("dump " + Quoted(File("v.bin")) + " --records");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json records = Json::parse(run.out);
    // The checks look at the two ends of the stream, which a listing that stopped early or skipped
    // the start would not show.
    EXPECT_EQ(records.front()["record"], "SerializationHeader");
    EXPECT_EQ(records.back()["record"], "MessageEnd");
}

TEST_F(CliTest, DamageAndMisuseAreReportedWithAnExitCode) {
    auto bytes = engine::nrbf::test::TestVectors()[0].bytes;
    // Taking three bytes off the end leaves a valid beginning, so the reader gets some way in
    // before it runs out. Both dump modes must notice.
    bytes.resize(bytes.size() - 3);
    Spill(File("cut.bin"), std::string(bytes.begin(), bytes.end()));
    const Outcome cut = Nrbf("dump " + Quoted(File("cut.bin")));
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("truncated at offset"), std::string::npos) << cut.err;
    EXPECT_EQ(Nrbf("dump " + Quoted(File("cut.bin")) + " --records").status, 1);

    // The class has a key that does not belong there, and the message must name it so that the
    // user can find it.
    Spill(File("bad.json"), R"({"$class": "X", "oops": 1})");
    const Outcome bad = Nrbf("write " + Quoted(File("bad.json")) + " " + Quoted(File("x.bin")));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("oops"), std::string::npos) << bad.err;

    // "null" is valid JSON, so this refusal concerns the value at the top and not the syntax.
    Spill(File("null.json"), "null");
    EXPECT_EQ(Nrbf("write " + Quoted(File("null.json")) + " " + Quoted(File("x.bin"))).status, 1);
    EXPECT_EQ(Nrbf("dump " + Quoted(File("missing.bin"))).status, 1);
    // Status 2 marks a command line that makes no sense, as opposed to 1 for input that could not
    // be processed. Asking for help counts as success.
    EXPECT_EQ(Nrbf("").status, 2);
    EXPECT_EQ(Nrbf("dump a b").status, 2);
    EXPECT_EQ(Nrbf("--help").status, 0);
}

// Depth is refused before any work that grows with it: a copy of each nested subtree used to run
// the stack out at 50,000 classes.
TEST_F(CliTest, DeeplyNestedInputIsAnErrorNotACrash) {
    std::string deep;
    constexpr int kDepth = 50'000;
    // One round opens an object, its member array and a member object, three JSON levels for one
    // class. The closing loop ends them in reverse with "}]}", so the text is well formed and
    // depth is the sole reason to refuse it.
    for (int i = 0; i < kDepth; ++i) deep += R"({"$class":"A","members":[{"name":"m","value":)";
    deep += "1";
    for (int i = 0; i < kDepth; ++i) deep += "}]}";
    Spill(File("deep.json"), deep);
    const Outcome outcome = Nrbf("write " + Quoted(File("deep.json")) + " " + Quoted(File("o")));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("nested deeper than 64"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(File("o")));
}

// Input and output follow the game's rules for files: nothing blocks, nothing but a regular file
// is read or replaced, no link is followed, and each refusal says what stands there.
TEST_F(CliTest, WhatIsNotARegularFileIsRefusedAtOnceAndSaysWhatItIs) {
    // No process holds the other end of the pipe, so an ordinary blocking open would wait for
    // good. That is what the timeout is there to catch.
    ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0600), 0);
    fs::create_directories(File("folder"));
    Spill(File("victim"), "keep");
    // The link leads to an ordinary file, so a tool that followed it would find nothing to object
    // to.
    fs::create_symlink(File("victim"), File("link"));
    Spill(File("ok.json"), "[1]");
    struct Case {
        std::string arguments;
        std::string says;
    };
    // The table tries the bad paths as input first and then as output. The output cases read
    // ok.json, which is valid, so the refusal can come from the target alone.
    const Case cases[] = {
        {"dump " + Quoted(File("pipe")), File("pipe").string() + " is a pipe, not a regular file"},
        {"dump " + Quoted(File("folder")),
         File("folder").string() + " is a folder, not a regular file"},
        {"dump /dev/null", "/dev/null is a device, not a regular file"},
        {"dump " + Quoted(File("link")), File("link").string() + " is a link, not a regular file"},
        {"dump " + Quoted(File("missing")),
         "cannot open " + File("missing").string() + ": No such file or directory"},
        {"write " + Quoted(File("pipe")) + " " + Quoted(File("o")),
         File("pipe").string() + " is a pipe, not a regular file"},
        {"write " + Quoted(File("ok.json")) + " " + Quoted(File("pipe")),
         File("pipe").string() + " is a pipe, not a regular file"},
        {"write " + Quoted(File("ok.json")) + " " + Quoted(File("folder")),
         File("folder").string() + " is a folder, not a regular file"},
        {"write " + Quoted(File("ok.json")) + " " + Quoted(File("link")),
         File("link").string() + " is a link, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A hang shows as the status of timeout, not as a stuck suite.
        const Outcome outcome = Nrbf("--timeout-guard " + c.arguments);
        EXPECT_EQ(outcome.status, 1);
        // The whole of standard error is compared, so an additional line or a second message would
        // fail too.
        EXPECT_EQ(outcome.err, "nrbf: " + c.says + "\n");
    }
    // The first check catches a write through the link, the second a replacement of the link by a
    // new file.
    EXPECT_EQ(Slurp(File("victim")), "keep");
    EXPECT_TRUE(fs::is_symlink(File("link")));
}

// A dump that cannot reach its reader fails, rather than leaving a cut-off text behind a success.
TEST_F(CliTest, ADumpThatCannotBeWrittenFails) {
    const auto bytes = engine::nrbf::test::TestVectors()[0].bytes;
    Spill(File("ok.bin"), std::string(bytes.begin(), bytes.end()));
    // Built by hand because Nrbf sends standard output to a file. Writes to /dev/full fail with
    // "no space left", and with buffered output that may not show until the flush, so the tool has
    // to check that as well.
    const std::string command = std::string("'") + NRBF_TOOL + "' dump " + Quoted(File("ok.bin")) +
                                " > /dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// A write that cannot finish (here the file size limit stands in for a full disk) leaves the old
// file byte for byte and no temporary file: the stream goes to a temporary file first.
TEST_F(CliTest, AWriteThatCannotFinishKeepsTheOldFile) {
    // 200,000 characters are far beyond the limit of 8 blocks, while the nine old bytes and the
    // error message fit easily.
    Spill(File("big.json"), "[\"" + std::string(200'000, 'x') + "\"]");
    Spill(File("out.save"), "old bytes");
    const Outcome outcome =
        Nrbf("--file-limit " + Quoted(File("big.json")) + " " + Quoted(File("out.save")));
    EXPECT_EQ(outcome.status, 1);
    // The match stops after the colon because the rest is the system's reason, which the test does
    // not fix.
    EXPECT_NE(outcome.err.find("cannot write " + File("out.save").string() + ".tmp: "),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(Slurp(File("out.save")), "old bytes");
    EXPECT_FALSE(fs::exists(File("out.save.tmp")));
}

// What the reader would refuse is not written, and an integer no float should quietly stand for
// is an error too; the messages say why.
TEST_F(CliTest, WriteRefusesWhatItsReaderWouldRefuse) {
    // An empty `json` tells the loop to generate the class with 5,000 members instead of keeping
    // that text in the table.
    struct Case {
        const char* name;
        std::string json;
        std::string says;
    };
    // Columns count from 1 and point at the start of the number. In "[1, -999..." the minus sign
    // is the fifth character, hence column 5. The string case has 2 << 20 = 2,097,152 characters,
    // twice what a reader takes.
    const Case cases[] = {
        {"an integer beyond 64 bits", "[123456789012345678901234567890]",
         "line 1, column 2: the integer 123456789012345678901234567890 does not fit in 64 bits"},
        {"a negative one", "[1, -99999999999999999999]",
         "line 1, column 5: the integer -99999999999999999999 does not fit in 64 bits"},
        {"5,000 members", "", "Demo.W has 5000 members, more than the 1024 a reader takes"},
        {"a 2 MiB string", "[\"" + std::string(std::size_t{2} << 20, 'x') + "\"]",
         "string of 2097152 bytes, longer than the 1048576 a reader takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = c.json;
        if (json.empty()) {
            json = R"({"$class":"Demo.W","$library":"L","members":[)";
            for (int i = 0; i < 5000; ++i) {
                if (i > 0) json += ',';
                json += R"({"name":"m)";
                json += std::to_string(i);
                json += R"(","value":1})";
            }
            json += "]}";
        }
        Spill(File("in.json"), json);
        const Outcome outcome = Nrbf("write " + Quoted(File("in.json")) + " " + Quoted(File("o")));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        // The same output name serves all cases, so a file left by one of them would also fail
        // those that follow.
        EXPECT_FALSE(fs::exists(File("o")));
    }
    // Integers with a fraction or an exponent are floats on purpose, and stay so.
    Spill(File("float.json"), "[1e30, 123456789012345678901234567890.0]");
    EXPECT_EQ(Nrbf("write " + Quoted(File("float.json")) + " " + Quoted(File("o"))).status, 0);
}

}  // namespace
}  // namespace tools::nrbf
