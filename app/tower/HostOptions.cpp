/*
 * Turns the command line into a HostOptions or a single error text. ParseOptions walks the
 * arguments from left to right, looks each name up in a static table, checks the value and only
 * then runs the row's setter, so the setters convert without checking. The two list options take
 * their own path through ParseListOption. Rules that involve several options, or a final value,
 * run after the loop, when the order of the arguments no longer matters.
 */
#include "app/tower/HostOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace tower {

namespace {

// Applies without --frames and --autoplay. The usage text repeats this number, so the two change
// together.
constexpr int kDefaultHeadlessFrames = 600;
// Three minutes at the fixed frame time: far longer than any level takes.
constexpr int kLongestAutoplayFrames = 180 * 60;

// Takes the whole text or nothing: "12x", " 12", "+12" and an empty text fail, and so does a
// number outside the range of int. `out` keeps its old value on failure.
bool ParseInt(const std::string& text, int minimum, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
    out = value;
    return true;
}

// A finite number of seconds, 0 or more ("2", "0.5").
bool ParseSeconds(const std::string& text, float& out) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", and nan would slip past the comparison with 0, so
    // finiteness has its own test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0f)
        return false;
    out = value;
    return true;
}

// One row of the table. `minimum` is read only for the names IsNumeric lists; in the other rows
// its 0 has no effect.
struct Option {
    bool takesValue;
    int minimum;
    std::function<void(HostOptions&, const std::string&)> apply;
};

// The std::stoi calls in the setters cannot throw, because ParseOptions has put the same text
// through ParseInt first. A new setter that uses std::stoi therefore needs its name in IsNumeric
// as well. The minimum -2147483647 - 1 is the smallest int, which lets seeds take any value.
const std::map<std::string, Option>& Options() {
    static const std::map<std::string, Option> options = {
        {"--headless", {false, 0, [](HostOptions& o, const std::string&) { o.headless = true; }}},
        {"--help", {false, 0, [](HostOptions& o, const std::string&) { o.help = true; }}},
        {"-h", {false, 0, [](HostOptions& o, const std::string&) { o.help = true; }}},
        {"--version", {false, 0, [](HostOptions& o, const std::string&) { o.version = true; }}},
        {"--audio-float",
         {false, 0, [](HostOptions& o, const std::string&) { o.audioFloat = true; }}},
        {"--autoplay", {false, 0, [](HostOptions& o, const std::string&) { o.autoplay = true; }}},
        {"--player", {true, 0, [](HostOptions& o, const std::string& v) { o.player = v; }}},
        {"--player-seed",
         {true, -2147483647 - 1,
          [](HostOptions& o, const std::string& v) { o.playerSeed = std::stoi(v); }}},
        {"--prove-path",
         {false, 0, [](HostOptions& o, const std::string&) { o.provePath = true; }}},
        {"--verbose", {false, 0, [](HostOptions& o, const std::string&) { o.verbose = true; }}},
        {"--log-events",
         {false, 0, [](HostOptions& o, const std::string&) { o.logEvents = true; }}},
        {"--levels",
         {true, 1, [](HostOptions& o, const std::string& v) { o.levels = std::stoi(v); }}},
        {"--report", {true, 0, [](HostOptions& o, const std::string& v) { o.reportFile = v; }}},
        {"--level",
         {true, 1,
          [](HostOptions& o, const std::string& v) {
              // The flag tells an explicit "--level 1" from the default level, which is also 1.
              o.level = std::stoi(v);
              o.levelGiven = true;
          }}},
        {"--frames",
         {true, 0, [](HostOptions& o, const std::string& v) { o.frames = std::stoi(v); }}},
        {"--seed",
         {true, -2147483647 - 1,
          [](HostOptions& o, const std::string& v) { o.seed = std::stoi(v); }}},
        {"--width",
         {true, 64, [](HostOptions& o, const std::string& v) { o.width = std::stoi(v); }}},
        {"--height",
         {true, 64, [](HostOptions& o, const std::string& v) { o.height = std::stoi(v); }}},
        {"--render-every",
         {true, 1, [](HostOptions& o, const std::string& v) { o.renderEvery = std::stoi(v); }}},
        {"--monkey",
         {true, -2147483647 - 1,
          [](HostOptions& o, const std::string& v) { o.monkey = std::stoi(v); }}},
        {"--data-dir", {true, 0, [](HostOptions& o, const std::string& v) { o.dataDir = v; }}},
        {"--autosave-seconds",
         {true, 0,
          [](HostOptions& o, const std::string& v) {
              float seconds = 0.0f;
              // The result can be ignored: ParseOptions has already refused a text that
              // ParseSeconds does not take.
              ParseSeconds(v, seconds);
              o.autosaveSeconds = seconds;
          }}},
        {"--screenshot",
         {true, 0, [](HostOptions& o, const std::string& v) { o.screenshotDir = v; }}},
        {"--audio-out", {true, 0, [](HostOptions& o, const std::string& v) { o.audioOut = v; }}},
        {"--scene", {true, 0, [](HostOptions& o, const std::string& v) { o.scene = v; }}},
        // Checked and applied by ParseListOption.
        {"--safe-area", {true, 0, [](HostOptions&, const std::string&) {}}},
        {"--tap", {true, 0, [](HostOptions&, const std::string&) {}}},
    };
    return options;
}

// Names whose value must pass ParseInt with the row's minimum. A number option left out of this
// list would hand raw text to std::stoi, which reads "12x" as 12 and throws on "abc".
bool IsNumeric(const std::string& name) {
    return name == "--frames" || name == "--seed" || name == "--width" || name == "--height" ||
           name == "--render-every" || name == "--level" || name == "--levels" ||
           name == "--monkey" || name == "--player-seed";
}

// Comma-separated parts; false when there are not exactly `count` non-empty ones.
bool SplitCommas(const std::string& text, std::size_t count, std::vector<std::string>& parts) {
    parts.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        // The last part has no comma after it; npos as the length then takes the rest of the text.
        parts.push_back(text.substr(from, comma == std::string::npos ? comma : comma - from));
        // Catches "1,,3" and also "1,2,", whose last part is empty. `parts` is left partly filled,
        // so callers use it only after true.
        if (parts.back().empty()) return false;
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return parts.size() == count;
}

// As strict as ParseInt about trailing text. Both ends belong to the range, so "0" and "1" pass
// while "1.01" and "50%" fail.
bool ParseFraction(const std::string& text, float& out) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0f || value > 1.0f)
        return false;
    out = value;
    return true;
}

// The options whose value is a list: an error text, empty when the value was taken.
std::string ParseListOption(const std::string& name, const std::string& value, HostOptions& o) {
    std::vector<std::string> parts;
    if (name == "--safe-area") {
        std::array<int, 4> insets{};
        bool ok = SplitCommas(value, 4, parts);
        // `ok` from the split guards the indexing: parts[i] is read only when there are exactly
        // four parts. Whether the insets fit the screen is left to CheckSafeArea, since --width
        // and --height may still follow.
        for (std::size_t i = 0; ok && i < 4; ++i) ok = ParseInt(parts[i], 0, insets[i]);
        if (!ok)
            return "option '--safe-area' needs four whole numbers of at least 0 (left, top, "
                   "right, bottom), not '" +
                   value + "'";
        // A repeated --safe-area replaces the earlier one, whereas each --tap adds to the list.
        o.safeArea = insets;
        return {};
    }
    ScriptedTap tap;
    // The short circuit matters: parts is indexed only after the split found exactly three.
    // "30,0.5,0.25" gives frame 30, x 0.5 and y 0.25.
    if (!SplitCommas(value, 3, parts) || !ParseInt(parts[0], 1, tap.frame) ||
        !ParseFraction(parts[1], tap.x) || !ParseFraction(parts[2], tap.y))
        return "option '--tap' needs a frame of at least 1 and two fractions from 0 to 1 "
               "(frame,x,y), not '" +
               value + "'";
    o.taps.push_back(tap);
    return {};
}

// Insets that leave no safe pixel mean a mistyped option, not a screen.
std::string CheckSafeArea(const HostOptions& o) {
    if (!o.safeArea) return {};
    const auto& [left, top, right, bottom] = *o.safeArea;
    // The sums are widened because two large insets could overflow an int. The comparison is
    // strict: on a width of 540, 270 left and 270 right leave no pixel and are refused, while 270
    // and 269 leave one.
    if (static_cast<long long>(left) + right < o.width &&
        static_cast<long long>(top) + bottom < o.height)
        return {};
    return "option '--safe-area' leaves nothing of the " + std::to_string(o.width) + " x " +
           std::to_string(o.height) + " screen";
}

// The offscreen picture and the frames read back for screenshots grow with the area: at 16384 a
// side they took 5.4 GB, and the allocation simply fails on a machine with less. Phones stay far
// below this.
std::string CheckScreenSize(const HostOptions& o) {
    // Width comes first, so it is the one named when both are too large. The lower limit of 64 is
    // enforced earlier, through the table's minimum.
    for (const auto& [name, value] :
         {std::pair{"--width", o.width}, std::pair{"--height", o.height}}) {
        if (value > kMaxScreenSide)
            return std::string("option '") + name + "' can be at most " +
                   std::to_string(kMaxScreenSide) +
                   " pixels, the largest picture the renderer "
                   "draws, not " +
                   std::to_string(value);
    }
    return {};
}

}  // namespace

// Returns at the first bad argument, with the options before it already applied, so a caller looks
// at `error` before using `options`. No arguments give the defaults. When an option is repeated
// the last value wins, except for taps. --help and --version only set a flag, and later arguments
// are still checked.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=', so "--report=a=b.json" keeps "a=b.json" as its value. Short
        // names are not split: "-h=1" is looked up whole and is unknown.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Options().find(name);
        if (it == Options().end()) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        const Option& option = it->second;
        if (option.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = "option '" + name + "' needs a value";
                return result;
            }
            // The next argument is taken as it is, even with a leading dash, which is how "--seed
            // -5" gets its negative number. Advancing `i` keeps the value from being read as an
            // option.
            value = args[++i];
        } else if (!option.takesValue && inlineValue) {
            result.error = "option '" + name + "' takes no value";
            return result;
        }
        if (name == "--safe-area" || name == "--tap") {
            result.error = ParseListOption(name, value, result.options);
            if (!result.error.empty()) return result;
            // The value is already stored; the table's setters for these two names do nothing.
            continue;
        }
        if (IsNumeric(name)) {
            int number = 0;
            // `number` serves only the check; the setter converts the text again.
            if (!ParseInt(value, option.minimum, number)) {
                result.error = "option '" + name + "' needs a whole number of at least " +
                               std::to_string(option.minimum) + ", not '" + value + "'";
                return result;
            }
        } else if (float seconds = 0.0f;
                   name == "--autosave-seconds" && !ParseSeconds(value, seconds)) {
            result.error = "option '" + name + "' needs a number of seconds of at least 0, not '" +
                           value + "'";
            return result;
        } else if (option.takesValue && value.empty()) {
            // An empty path would look the same as an option that was not given, because later
            // code tests these strings with empty().
            result.error = "option '" + name + "' needs a non-empty value";
            return result;
        }
        option.apply(result.options, value);
    }
    // From here on each check runs only while `error` is empty, so the first problem is the one
    // reported. The screen size goes before the insets, which are measured against the final width
    // and height: "--safe-area" may stand before "--width".
    result.error = CheckScreenSize(result.options);
    if (result.error.empty()) result.error = CheckSafeArea(result.options);
    if (result.error.empty() && result.options.player != "expert" &&
        result.options.player != "casual")
        result.error = "option '--player' is expert or casual, not '" + result.options.player + "'";
    if (result.error.empty() && result.options.monkey &&
        (result.options.autoplay || !result.options.taps.empty()))
        result.error = std::string("options '--monkey' and '") +
                       (result.options.autoplay ? "--autoplay" : "--tap") +
                       "' both drive the pointer; give one";
    if (result.error.empty() && result.options.audioFloat && result.options.audioOut.empty())
        result.error = "option '--audio-float' needs '--audio-out'";
    return result;
}

// An explicit --frames wins over everything, including a 0, which steps no frame at all.
int HeadlessFrameCount(const HostOptions& options) {
    if (options.frames) return *options.frames;
    if (!options.autoplay) return kDefaultHeadlessFrames;
    // Widened: a long run of levels must not overflow into a negative frame count.
    const long long most =
        static_cast<long long>(kLongestAutoplayFrames) * options.levels.value_or(1);
    // Three levels give 3 x 10800 = 32400 frames. From 198842 levels on the product exceeds the
    // largest int and is cut to it.
    return static_cast<int>(std::min<long long>(most, std::numeric_limits<int>::max()));
}

// Written by hand and not built from the option table, so a new option or a changed default has to
// be entered here as well.
std::string Usage() {
    return "usage: tower [options]\n"
           "  --headless          run offscreen, without a window (the default without a display)\n"
           "  --frames N          run N frames, then exit (headless: 600 unless given)\n"
           "  --seed S            seed of the first level\n"
           "  --level N           the level to start at (1 unless given); with --scene level,\n"
           "                      every third level has the single character\n"
           "  --levels N          end the run once N levels have been played (retries count)\n"
           "  --autoplay          a bot plays through the pointer: it taps the start screen,\n"
           "                      plays each level and presses the panels' buttons (1 level\n"
           "                      unless --levels says more)\n"
           "  --player P          how the bot plays: expert (default) or casual (late, near-\n"
           "                      sighted, unsteady, sometimes idle)\n"
           "  --player-seed S     vary the bot's tap and, when casual, its every move\n"
           "  --prove-path        also print whether each level has a winning path\n"
           "  --report FILE       write a JSON report with one entry per level played\n"
           "  --log-events        show the scene manager's lines on the console\n"
           "  --verbose           show every information line on the console\n"
           "  --monkey SEED       random pointer input from SEED for the frames of the run,\n"
           "                      then only button taps until the start screen is back; one\n"
           "                      summary line, exit 3 when the start screen never came back\n"
           "  --data-dir DIR      persistent data folder (saves, analytics); the player's\n"
           "                      preference folder unless given\n"
           "  --autosave-seconds S  seconds of game time between timed saves (0: every frame)\n"
           "  --screenshot DIR    write every 10th frame and the last one to DIR as PNG\n"
           "  --render-every N    headless: draw every Nth frame too (the default draws only\n"
           "                      the screenshots; the game runs the same either way)\n"
           "  --audio-out FILE    write the mixed audio of a headless run to a WAV file, as\n"
           "                      16-bit PCM\n"
           "  --audio-float       with --audio-out: 32-bit float samples instead\n"
           "  --scene NAME        first scene: init (the game, default), level (one level on\n"
           "                      its own) or demo (the engine showcase)\n"
           "  --width W --height H  size of the window or offscreen picture (540 x 960)\n"
           "  --safe-area L,T,R,B pixels a simulated notch and rounded corners cover at the\n"
           "                      left, top, right and bottom edges\n"
           "  --tap F,X,Y         press the pointer at frame F and release it a frame later, at\n"
           "                      X,Y (fractions of the screen from its top-left corner);\n"
           "                      may be given more than once; headless or with --autoplay\n"
           "  -h, --help          this text\n"
           "  --version           the program's version\n";
}

// Starting from a std::string makes + join the texts; two bare string literals cannot be added.
std::string VersionLine() {
    return std::string("tower ") + TOWER_VERSION;
}

}  // namespace tower
