/*
 * Pins how a SaveID turns a display name into a readable key and which of its two identifiers
 * ToString hands out.
 */
#include "framework/saving/SaveID.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using tarnwick::Runtime::GameData::Saving::SaveID;

TEST(SaveID, ReadableIdsAreMadeFromTheName) {
    // A capital inside a word gets an underscore before it, but one after a blank does not get a
    // second: Player Data and PlayerData both give player_data, and ABC gives a_b_c.
    const std::pair<const char*, const char*> cases[] = {
        {"Player Data", "player_data"},
        {"PlayerData", "player_data"},
        {"ABC", "a_b_c"},
        {"my item 2", "my_item_2"},
        {"level", "level"},
        {"Tab\tName", "tab_name"},
        {"", ""},
        {" Lead", "_lead"},
    };
    for (const auto& [name, expected] : cases) {
        SaveID id;
        id.GenerateSaveID(name);
        EXPECT_EQ(id._saveID, expected) << name;
    }
}

TEST(SaveID, TheKeyIsTheGuidOrTheReadableId) {
    SaveID id;
    EXPECT_TRUE(std::regex_match(
        id._GUID, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_TRUE(id.GUIDGenerated());
    EXPECT_FALSE(id.SaveIDGenerated());
    id._saveID = "player_data";
    EXPECT_EQ(id.ToString(), id._GUID);
    // From here ToString answers with the readable id and, even when that is cleared, does not
    // fall back to the GUID.
    id.useGUID = false;
    EXPECT_EQ(id.ToString(), "player_data");
    id._saveID.clear();
    EXPECT_EQ(id.ToString(), "");

    const std::string before = id._GUID;
    id.GenerateGUID();
    EXPECT_NE(id._GUID, before);
    EXPECT_NE(SaveID()._GUID, SaveID()._GUID);
}

}  // namespace
