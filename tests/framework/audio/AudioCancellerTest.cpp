/*
 * Checks the cancel flag of both canceller types through their common interface, and what a
 * checked reference reports once its canceller is destroyed. The same test body runs once for each
 * type, so the two must behave alike.
 */
#include "framework/audio/AudioCanceller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Ref.h"
#include "framework/audio/AudioCancellerObject.h"
#include "framework/audio/IAudioEventCanceller.h"

using tarnwick::Runtime::Audio::AudioCanceller;
using tarnwick::Runtime::Audio::AudioCancellerObject;
using tarnwick::Runtime::Audio::IAudioEventCanceller;

namespace {

template <class T>
class CancellerKinds : public testing::Test {};

using Kinds = testing::Types<AudioCanceller, AudioCancellerObject>;
TYPED_TEST_SUITE(CancellerKinds, Kinds);

TYPED_TEST(CancellerKinds, CancelAndRestoreSetAndClearOneFlag) {
    TypeParam canceller;
    // Calls go through the interface, as they do for code that holds a token without knowing its
    // type.
    IAudioEventCanceller& token = canceller;
    EXPECT_FALSE(token.Cancelled());
    token.Cancel();
    token.Cancel();
    EXPECT_TRUE(token.Cancelled());
    token.Restore();
    EXPECT_FALSE(token.Cancelled()) << "one restore undoes any number of cancels";
    // Restoring a canceller that is not cancelled is allowed and changes nothing.
    token.Restore();
    EXPECT_FALSE(token.Cancelled());
}

TEST(AudioCanceller, ACheckedReferenceReadsEmptyOnceTheCancellerIsGone) {
    auto canceller = std::make_unique<AudioCanceller>();
    const engine::Ref<IAudioEventCanceller> token(canceller.get());
    ASSERT_TRUE(token);
    // Destroys the canceller while the reference remains; the reference notices by itself and must
    // not be left dangling.
    canceller.reset();
    EXPECT_FALSE(token);
}

}  // namespace
