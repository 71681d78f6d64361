/*
 * Checks that null pointers and empty text count as null or empty, and that a one-letter string
 * does not.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/utilities/StringExt.h"

using namespace tarnwick::Extensions;

namespace {

TEST(StringExtTest, NullAndEmptyTextsAreNullOrEmpty) {
    // The casts choose an overload; a bare nullptr would fit both pointer types.
    EXPECT_TRUE(StringExt::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(""));
    const std::string text = "a";
    EXPECT_FALSE(StringExt::IsNullOrEmpty(&text));
    EXPECT_FALSE(StringExt::IsNullOrEmpty(text));
}

}  // namespace
