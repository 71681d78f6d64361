/*
 * Checks the default settings of a popup, its choice of a random text and its width in pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Screen.h"
#include "framework/ui/PopupEventData.h"

using tarnwick::Runtime::UI::PopupEventData;

namespace {

TEST(PopupEventData, DefaultsAreAWhiteTenthOfTheScreenRisingFourHundredUnitsInASecond) {
    const PopupEventData data;
    EXPECT_FALSE(data.overrideTweeningSettings);
    EXPECT_FALSE(data.useRandomText);
    EXPECT_FALSE(data.usesWorldPos);
    EXPECT_EQ(data.color, engine::Color::White());
    EXPECT_EQ(data._width, 0.1f);
    EXPECT_EQ(data.tweenSettings.duration, 1.0f);
    EXPECT_EQ(data.tweenSettings.offset, engine::Vector2(0, 400));
    EXPECT_EQ(data.tweenSettings.positionCurve.Evaluate(0.25f), 0.25f);
    EXPECT_EQ(data.tweenSettings.alphaCurve.Evaluate(1.0f), 1.0f);
}

TEST(PopupEventData, RandomTextPicksAnEntryOrReadsNull) {
    PopupEventData data;
    // An empty list gives the word NULL instead of failing.
    EXPECT_EQ(data.randomText(), "NULL");
    data._randomText = {"Nice", "Great", "Wow"};
    std::set<std::string> picked;
    // With three entries and 200 even draws, missing one of them is practically impossible.
    for (int i = 0; i < 200; ++i) picked.insert(data.randomText());
    EXPECT_EQ(picked, (std::set<std::string>{"Nice", "Great", "Wow"}));
}

TEST(PopupEventData, WidthIsAFractionOfTheScreenWidthInPixels) {
    engine::Screen::SetSize(1080, 2340);
    PopupEventData data;
    // 0.1 has no exact binary form, so this comparison allows a tiny rounding error; half of 1080
    // is exactly 540.
    EXPECT_FLOAT_EQ(data.width(), 108.0f);
    data._width = 0.5f;
    EXPECT_EQ(data.width(), 540.0f);
    // The screen size is static and outlives the test, so 1080 by 2340 is not left behind for
    // others.
    engine::Screen::SetSize(540, 960);
}

}  // namespace
