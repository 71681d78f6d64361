/*
 * Draws 100 GUIDs and checks that each is lower-case 8-4-4-4-12 text with version digit 4 and a
 * variant digit from 8 to b, and that no two are equal.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/services/Guid.h"

namespace {

TEST(Guid, StandardLowerCaseTextFormAndDistinct) {
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> texts;
    for (int i = 0; i < 100; ++i) {
        std::string text = engine::Guid::NewGuid().ToString();
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 100u);
}

}  // namespace
