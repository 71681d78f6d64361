/*
 * Feeds argument lists to tower::ParseOptions and checks both halves of what comes back, the error
 * text and the parsed options. Lists that must be refused sit in one table and share a single
 * parameterized test, while lists that must be accepted have tests of their own that expect an
 * empty error or read the fields directly. Some tests pass the parsed options on to
 * tower::HeadlessFrameCount, which turns them into the length of a headless run. Each test parses
 * its own lists, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/tower/HostOptions.h"

namespace {

struct BadCase {
    // The arguments start with the first option; no program name comes before them, unlike argv.
    std::vector<std::string> args;
    // Compared in full, so a change to the parser's wording, even in punctuation, has to be made
    // here as well.
    const char* error;
};

// GoogleTest numbers the cases by their place in the table, so a case inserted in the middle
// shifts the numbers of those after it.
class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreAClearError) {
    EXPECT_EQ(tower::ParseOptions(GetParam().args).error, GetParam().error);
}

// The rows pin down which complaint wins. A width of 10 breaks the lower limit of 64 and 16384 the
// upper one of 4096, each with its own message. 99999999999 does not fit a 32-bit int and is
// refused like a word. "inf" and "nan" are refused although the standard conversions read them as
// floats. An option at the end of the list "needs a value", whereas an empty string counts as a
// value given and is then judged by its content. The "-1" after "--autosave-seconds" is taken as
// its value, not as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Host, BadOptions,
    testing::Values(
        BadCase{{"--bogus"}, "unknown option '--bogus'"},
        BadCase{{"--headless", "-x"}, "unknown option '-x'"},
        BadCase{{"--frames"}, "option '--frames' needs a value"},
        BadCase{{"--frames", "ten"},
                "option '--frames' needs a whole number of at least 0, not 'ten'"},
        BadCase{{"--width=10"}, "option '--width' needs a whole number of at least 64, not '10'"},
        BadCase{{"--width", "16384"},
                "option '--width' can be at most 4096 pixels, the largest picture the renderer "
                "draws, not 16384"},
        BadCase{{"--height=4097"},
                "option '--height' can be at most 4096 pixels, the largest picture the renderer "
                "draws, not 4097"},
        BadCase{{"--frames", "99999999999"},
                "option '--frames' needs a whole number of at least 0, not '99999999999'"},
        BadCase{{"--headless=yes"}, "option '--headless' takes no value"},
        BadCase{{"--data-dir", ""}, "option '--data-dir' needs a non-empty value"},
        BadCase{{"--render-every", "0"},
                "option '--render-every' needs a whole number of at least 1, not '0'"},
        BadCase{{"--render-every=-3"},
                "option '--render-every' needs a whole number of at least 1, not '-3'"},
        BadCase{{"--render-every"}, "option '--render-every' needs a value"},
        BadCase{{"--level", "0"}, "option '--level' needs a whole number of at least 1, not '0'"},
        BadCase{{"--autoplay=yes"}, "option '--autoplay' takes no value"},
        BadCase{{"--autosave-seconds", "-1"},
                "option '--autosave-seconds' needs a number of seconds of at least 0, not '-1'"},
        BadCase{{"--autosave-seconds=soon"},
                "option '--autosave-seconds' needs a number of seconds of at least 0, not 'soon'"},
        BadCase{{"--autosave-seconds", "inf"},
                "option '--autosave-seconds' needs a number of seconds of at least 0, not 'inf'"},
        BadCase{{"--autosave-seconds", "nan"},
                "option '--autosave-seconds' needs a number of seconds of at least 0, not 'nan'"},
        BadCase{{"--autosave-seconds", ""},
                "option '--autosave-seconds' needs a number of seconds of at least 0, not ''"},
        BadCase{{"--autosave-seconds"}, "option '--autosave-seconds' needs a value"},
        BadCase{{"--monkey", "x"},
                "option '--monkey' needs a whole number of at least -2147483648, not 'x'"},
        BadCase{{"--monkey"}, "option '--monkey' needs a value"},
        BadCase{{"--monkey", "3", "--autoplay"},
                "options '--monkey' and '--autoplay' both drive the pointer; give one"},
        BadCase{{"--monkey", "3", "--tap", "10,0.5,0.5"},
                "options '--monkey' and '--tap' both drive the pointer; give one"},
        BadCase{{"--levels", "0"}, "option '--levels' needs a whole number of at least 1, not '0'"},
        BadCase{{"--levels"}, "option '--levels' needs a value"},
        BadCase{{"--report", ""}, "option '--report' needs a non-empty value"},
        BadCase{{"--audio-float"}, "option '--audio-float' needs '--audio-out'"},
        BadCase{{"-help"}, "unknown option '-help'"},
        BadCase{{"--verbose=1"}, "option '--verbose' takes no value"},
        BadCase{{"--player", "novice"}, "option '--player' is expert or casual, not 'novice'"},
        BadCase{{"--player-seed", "x"},
                "option '--player-seed' needs a whole number of at least -2147483648, not 'x'"},
        BadCase{{"--prove-path=yes"}, "option '--prove-path' takes no value"},
        BadCase{{"--log-events=no"}, "option '--log-events' takes no value"}));

// The limit is inclusive: 4096 passes here for both sides, while the table above refuses 4097.
TEST(HostOptions, TheLargestScreenIsAccepted) {
    const tower::ParseResult parsed = tower::ParseOptions({"--width", "4096", "--height=4096"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.width, 4096);
    EXPECT_EQ(parsed.options.height, 4096);
}

TEST(HostOptions, TheMonkeyTakesAnySeed) {
    // The seed is optional because 0 is a seed like any other; an empty optional does not compare
    // equal to 0, so the next check also proves that a value is present.
    EXPECT_FALSE(tower::ParseOptions({}).options.monkey.has_value());
    EXPECT_EQ(tower::ParseOptions({"--monkey", "0"}).options.monkey, 0);
    EXPECT_EQ(tower::ParseOptions({"--monkey=-7"}).options.monkey, -7);
}

// An asked level overrides the saved progress; the default level does not.
TEST(HostOptions, TellsAnAskedLevelFromTheDefaultOne) {
    EXPECT_FALSE(tower::ParseOptions({}).options.levelGiven);
    // "--levels" begins with the letters of "--level" but is another option and must not count as
    // asking for a level.
    EXPECT_FALSE(tower::ParseOptions({"--levels", "3"}).options.levelGiven);
    // Level 1 is also the default, so the number alone could not show that it was asked for; the
    // flag has to.
    const auto asked = tower::ParseOptions({"--level", "1"}).options;
    EXPECT_TRUE(asked.levelGiven);
    EXPECT_EQ(asked.level, 1);
}

TEST(HostOptions, AutosaveSecondsAreTheHostsToChange) {
    EXPECT_FALSE(tower::ParseOptions({}).options.autosaveSeconds.has_value());
    // Zero is a setting of its own, distinct from leaving the option out. Both 0 and 2.5 are exact
    // in binary, so plain equality holds.
    EXPECT_EQ(tower::ParseOptions({"--autosave-seconds", "0"}).options.autosaveSeconds, 0.0f);
    EXPECT_EQ(tower::ParseOptions({"--autosave-seconds=2.5"}).options.autosaveSeconds, 2.5f);
}

TEST(HostOptions, UnderstoodOptions) {
    // Mixes the two ways of giving a value, as the next argument and after "=", in one list.
    auto parsed =
        tower::ParseOptions({"--headless", "--frames", "120", "--seed=-5", "--data-dir", "/tmp/d",
                             "--screenshot", "shots", "--scene", "demo", "--render-every=3"});
    ASSERT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, -5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.scene, "demo");
    EXPECT_EQ(o.renderEvery, 3);
    EXPECT_EQ(o.width, 540);  // defaults stay
    EXPECT_TRUE(o.audioOut.empty());
    EXPECT_EQ(tower::ParseOptions({}).options.renderEvery, 0);  // only what is looked at
}

TEST(HostOptions, AutoplayPlaysTheLevelAskedForWithinThreeMinutes) {
    auto parsed = tower::ParseOptions({"--headless", "--autoplay", "--level", "3"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.level, 3);
    // Three minutes at 60 frames a second: 3 * 60 * 60 = 10800. Without autoplay the count falls
    // back to 600.
    EXPECT_EQ(tower::HeadlessFrameCount(parsed.options), 10800);
    EXPECT_EQ(tower::ParseOptions({}).options.level, 1);
    EXPECT_FALSE(tower::ParseOptions({}).options.autoplay);
    EXPECT_EQ(tower::HeadlessFrameCount(tower::ParseOptions({}).options), 600);
    // An explicit frame count goes before the autoplay allowance.
    EXPECT_EQ(tower::HeadlessFrameCount(tower::ParseOptions({"--autoplay", "--frames=90"}).options),
              90);
}

TEST(HostOptions, AnAutoplayedRunOfLevelsHasThreeMinutesALevel) {
    auto parsed = tower::ParseOptions(
        {"--autoplay", "--levels", "5", "--report", "r.json", "--log-events", "--verbose"});
    ASSERT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    EXPECT_EQ(o.levels, 5);
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_TRUE(o.logEvents);
    EXPECT_TRUE(o.verbose);
    // Five levels at 10800 frames each.
    EXPECT_EQ(tower::HeadlessFrameCount(o), 54000);
    // The game is the first scene unless another is asked for; the console is quiet.
    const auto plain = tower::ParseOptions({}).options;
    EXPECT_TRUE(plain.scene.empty());
    // With no count asked for, the field stays empty instead of holding 1.
    EXPECT_FALSE(plain.levels.has_value());
    EXPECT_FALSE(plain.logEvents || plain.verbose);
    // A count of levels so large that its frames would not fit stops at the largest count.
    tower::HostOptions many;
    many.autoplay = true;
    // Times 10800 this is about 23 trillion, far beyond a 32-bit int, so the product must be
    // capped and not wrap around.
    many.levels = 2147483647;
    EXPECT_EQ(tower::HeadlessFrameCount(many), 2147483647);
}

TEST(HostOptions, HelpVersionAndTheRecordingsEncoding) {
    EXPECT_TRUE(tower::ParseOptions({"-h"}).options.help);
    EXPECT_TRUE(tower::ParseOptions({"--help"}).options.help);
    EXPECT_FALSE(tower::ParseOptions({}).options.help);
    EXPECT_TRUE(tower::ParseOptions({"--version"}).options.version);
    EXPECT_FALSE(tower::ParseOptions({"--help"}).options.version);
    EXPECT_EQ(tower::VersionLine(), "tower 0.1.0");
    const tower::ParseResult wav = tower::ParseOptions({"--audio-out", "a.wav"});
    EXPECT_EQ(wav.error, "");
    EXPECT_FALSE(wav.options.audioFloat);
    // The float switch comes before the output file it depends on, so the parser can judge the
    // pair only once the whole list is read.
    const tower::ParseResult floats = tower::ParseOptions({"--audio-float", "--audio-out=a.wav"});
    EXPECT_EQ(floats.error, "");
    EXPECT_TRUE(floats.options.audioFloat);
}

TEST(HostOptions, UsageNamesEveryOption) {
    const std::string usage = tower::Usage();
    // The comma in "-h," matters: a bare "-h" would also be found inside "--headless" and
    // "--height". EXPECT_NE lets the loop go on, so one run reports each name that is absent.
    for (const char* name :
         {"--headless",     "--frames",    "--seed",  "--data-dir", "--screenshot",
          "--render-every", "--audio-out", "--scene", "--width",    "--height",
          "--help",         "--autoplay",  "--level", "--levels",   "--report",
          "--log-events",   "--verbose",   "-h,",     "--version",  "--audio-float"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
