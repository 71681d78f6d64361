/*
 * Checks how raising a popup event fills its payload and hands it to a bound receiver. The fixture
 * binds the receiver and then gives the payload known starting values, so a test can tell an
 * argument that was written from a value that was already there. The tests raise the event through
 * its long, short and empty argument forms and look at the copies the receiver kept. The raises
 * write into one shared payload, so what an earlier raise set is still there for a later, shorter
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/ui/PopupEvent.h"

using engine::Color;
using engine::Vector3;
using tarnwick::Runtime::IEventBinder;
using tarnwick::Runtime::UI::PopupEvent;
using tarnwick::Runtime::UI::PopupEventData;

namespace {

// Keeps a copy of every payload it was sent.
struct Receiver {
    std::vector<PopupEventData> seen;
    const PopupEventData* sent = nullptr;
    void Take(const PopupEventData& data) {
        // The address tells whether the event passed its own payload. The copy is needed as well,
        // because the next raise overwrites that same object.
        sent = &data;
        seen.push_back(data);
    }
};

class PopupEventTest : public testing::Test {
protected:
    PopupEventTest() {
        event.BindEvent(IEventBinder<PopupEventData>::Callback::Of<&Receiver::Take>(&receiver));
        event.data().color = Color(0, 1, 0, 1);
        event.data().text = "authored";
        // No argument form used here names this field, so it has to come through a raise
        // unchanged.
        event.data()._width = 0.3f;
    }

    engine::Runtime runtime;
    PopupEvent& event = runtime.Assets().Create<PopupEvent>("popup");
    Receiver receiver;
};

TEST_F(PopupEventTest, TheFullFormWritesEveryNamedFieldAndSendsThePayloadItself) {
    event.Invoke(false, {1, 2, 3}, "+3", true, Color(1, 0, 0, 1));
    ASSERT_EQ(receiver.seen.size(), 1u);
    const PopupEventData& got = receiver.seen[0];
    EXPECT_FALSE(got.usesWorldPos);
    EXPECT_EQ(got.worldPos, Vector3(1, 2, 3));
    EXPECT_EQ(got.text, "+3");
    EXPECT_TRUE(got.useRandomText);
    EXPECT_EQ(got.color, Color(1, 0, 0, 1));
    EXPECT_EQ(got._width, 0.3f) << "unnamed fields keep their authored values";
    EXPECT_EQ(receiver.sent, &event.data()) << "every raise shares the one payload";
}

TEST_F(PopupEventTest, TheShortFormsTakeAWorldPointAndKeepThePayloadsColourAndText) {
    // Sets both flags to the opposite of what the short forms should leave, so the loop below sees
    // them being switched.
    event.Invoke(false, {0, 0, 0}, "*2", true, Color(0, 0, 1, 1));
    event.Invoke(Vector3(4, 5, 6), "-4");
    event.Invoke(Vector3(7, 8, 9));
    ASSERT_EQ(receiver.seen.size(), 3u);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(receiver.seen[i].usesWorldPos);
        EXPECT_FALSE(receiver.seen[i].useRandomText);
        EXPECT_EQ(receiver.seen[i].color, Color(0, 0, 1, 1)) << "the earlier raise's colour";
    }
    EXPECT_EQ(receiver.seen[1].text, "-4");
    EXPECT_EQ(receiver.seen[2].text, "-4") << "the earlier raise's text";
    EXPECT_EQ(receiver.seen[2].worldPos, Vector3(7, 8, 9));
}

TEST_F(PopupEventTest, ARaiseWithoutArgumentsSendsThePayloadAsItIs) {
    event.Invoke();
    ASSERT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(receiver.seen[0].text, "authored");
    EXPECT_FALSE(receiver.seen[0].usesWorldPos);
}

}  // namespace
