// The UTF-8 check reads ASCII text in wide blocks: a bad byte must be found wherever it falls
// within or across them, and a good character anywhere must pass.
#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/internal/Utf8.h"

namespace engine::nrbf {
namespace {

TEST(Utf8Test, FindsABadByteAtEveryPositionOfEveryLength) {
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, 'a');
            text[at] = '\xFF';  // never part of UTF-8
            EXPECT_FALSE(IsValidUtf8(text)) << length << " bytes, 0xFF at " << at;
            text[at] = '\xC3';  // a lead byte with no continuation after it
            if (at + 1 < length) text[at + 1] = 'a';
            EXPECT_FALSE(IsValidUtf8(text)) << length << " bytes, lone lead byte at " << at;
            if (at + 1 < length) {
                text[at + 1] = '\xA9';  // U+00E9
                EXPECT_TRUE(IsValidUtf8(text)) << length << " bytes, U+00E9 at " << at;
            }
        }
        EXPECT_TRUE(IsValidUtf8(std::string(length, 'a'))) << length << " bytes of ASCII";
    }
    EXPECT_TRUE(IsValidUtf8(""));
}

TEST(Utf8Test, RefusesOverlongSurrogateAndOutOfRangeForms) {
    EXPECT_TRUE(IsValidUtf8("\xE2\x82\xAC"));        // U+20AC
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));    // U+1F600
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));    // U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));           // "/" in two bytes
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));       // "/" in three bytes
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));       // U+D800
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));   // U+110000
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));           // cut short
    EXPECT_FALSE(IsValidUtf8("abcdefgh\xE2\x82"));   // cut short after a block of ASCII
    EXPECT_FALSE(IsValidUtf8("\x80 continuation"));  // continuation without a lead byte
}

}  // namespace
}  // namespace engine::nrbf
