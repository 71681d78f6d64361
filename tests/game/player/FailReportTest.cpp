/*
 * Compares the complete hint text, line break included, for one plain ring and two red gates.
 */
#include "game/player/FailReport.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct Case {
    bool gate;
    // Plain ASCII goes in, but the expected text carries typographic signs: "-" comes out as
    // U+2212 and "/" as U+00F7.
    const char* sign;
    std::int32_t number;
    std::int32_t before;
    const char* hint;
};

TEST(FailReport, TheHintNamesTheElementItsNumberAndTheCountItBeat) {
    const Case cases[] = {
        {false, "-", 12, 9,
         "The ring \u221212 left nothing of your 9\nTake green gates first to grow the crowd"},
        {true, "-", 40, 31,
         "The red gate \u221240 left nothing of your 31\n"
         "Turn the tower so the crowd misses red gates"},
        {true, "/", 4, 3,
         "The red gate \u00f74 left nothing of your 3\n"
         "Turn the tower so the crowd misses red gates"},
    };
    // The number differs per case, so it identifies the failing one.
    for (const Case& c : cases)
        EXPECT_EQ(FailReport::Hint(c.gate, c.sign, c.number, c.before), c.hint) << c.number;
}

}  // namespace
}  // namespace game
