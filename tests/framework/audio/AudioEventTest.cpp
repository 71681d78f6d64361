/*
 * Binds a recording receiver to an audio event and checks what each way of raising it delivers.
 * Invoke first settles the cancellers in the event's own data and then passes that data to the
 * subscribers; given a record, it forwards that record as it is. Play skips both steps and goes
 * directly to a source.
 */
#include "framework/audio/AudioEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Delegate.h"
#include "framework/audio/AudioCanceller.h"
#include "tests/framework/audio/AudioScene.h"

using tarnwick::Runtime::Audio::AudioCanceller;
using tarnwick::Runtime::Audio::AudioCancellerObject;
using tarnwick::Runtime::Audio::AudioEvent;
using tarnwick::Runtime::Audio::AudioEventData;

namespace {

using Canceller = AudioEventData::Canceller;

// What a subscriber received: the record and the cancellers in force at that moment.
struct Receiver {
    // Addresses, not copies, so that tests can tell which record was sent. They are valid only
    // while the record lives.
    std::vector<const AudioEventData*> records;
    std::vector<std::shared_ptr<const AudioEventData::CancellerList>> cancellers;
    void Receive(const AudioEventData& data) {
        records.push_back(&data);
        // Taken at the moment of the call, since a later raise puts another list in the same
        // record.
        cancellers.push_back(data.Cancellers());
    }
    // The callback is bound to this object's address, so the receiver must not move while it is
    // subscribed.
    AudioEvent::Callback Callback() { return AudioEvent::Callback::Of<&Receiver::Receive>(this); }
};

class AudioEventTest : public audioscene::AudioScene {
protected:
    // The members are ready before the body runs, so it can use the authored canceller and bind
    // the receiver.
    AudioEventTest() : event(MakeEvent("pop", {&MakeClip("pop", 10)})) {
        event._invokeData._cancellers = {&authored};
        event.BindEvent(receiver.Callback());
    }
    AudioCancellerObject& authored = runtime.Assets().Create<AudioCancellerObject>("authored");
    AudioEvent& event;
    Receiver receiver;
};

TEST_F(AudioEventTest, InvokeSendsItsDataWithTheAuthoredCancellers) {
    event.Invoke();
    ASSERT_EQ(receiver.records.size(), 1u);
    // The event sends its own data by reference, not a copy.
    EXPECT_EQ(receiver.records[0], &event._invokeData);
    ASSERT_EQ(receiver.cancellers[0]->size(), 1u);
    EXPECT_TRUE((*receiver.cancellers[0])[0].Is(&authored));
}

TEST_F(AudioEventTest, InvokeWithACodeCancellerPutsOnlyThatOneInForce) {
    AudioCanceller mine;
    const std::vector<Canceller> tokens{&mine};
    event.Invoke(tokens);
    ASSERT_EQ(receiver.cancellers[0]->size(), 1u);
    EXPECT_TRUE((*receiver.cancellers[0])[0].Is(&mine));
}

TEST_F(AudioEventTest, InvokeWithNoCancellersBehavesAsThePlainInvoke) {
    AudioCanceller mine;
    const std::vector<Canceller> tokens{&mine};
    event.Invoke(tokens);
    event.Invoke(std::vector<Canceller>{});
    ASSERT_EQ(receiver.cancellers.size(), 2u);
    ASSERT_EQ(receiver.cancellers[1]->size(), 1u);
    // The empty list brings the authored canceller back; the token from the first raise does not
    // linger.
    EXPECT_TRUE((*receiver.cancellers[1])[0].Is(&authored));
}

TEST_F(AudioEventTest, InvokeWithARecordPassesThatRecordUnchanged) {
    AudioEventData other;
    event.Invoke(other);
    ASSERT_EQ(receiver.records.size(), 1u);
    EXPECT_EQ(receiver.records[0], &other);
    // This path does not settle cancellers, so a record that never had any arrives with null.
    EXPECT_EQ(receiver.cancellers[0], nullptr);
    EXPECT_EQ(event._invokeData.Cancellers(), nullptr) << "the event's own data is untouched";
}

TEST_F(AudioEventTest, RaisedWithNobodyBoundNothingHappens) {
    // A newly made callback removes the earlier one, as both name the same method and object.
    event.UnbindEvent(receiver.Callback());
    event.Invoke();
    EXPECT_TRUE(receiver.records.empty());
}

TEST_F(AudioEventTest, PlayGoesStraightToTheSourceWithoutSubscribersOrCancellers) {
    engine::AudioSource& source = MakeSource();
    event.Play(source);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(receiver.records.empty());
    // Null shows that Play put no cancellers in force, not even the authored one.
    EXPECT_EQ(event._invokeData.Cancellers(), nullptr);
}

TEST_F(AudioEventTest, SetClipsWithNothingMakesTheEventSilent) {
    // The fixture's event starts with one clip, so the silence below comes from this call.
    event.SetClips({});
    engine::AudioSource& source = MakeSource();
    event.Play(source);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(event._invokeData.HasClips());
}

}  // namespace
