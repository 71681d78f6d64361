/*
 * Pins down how an audio source pool lends out the sources on one object, by driving the pool
 * directly and never running a frame. Each test builds its own pools, takes records with Get,
 * gives them back with Add or through a walk, and compares the handed-out and idle lists with the
 * source components found on the object. Clips last far longer than a test, so a playing source
 * falls silent only when something stops it. Later tests cancel or destroy cancellers, sources and
 * the holder between calls.
 */
#include "framework/audio/AudioSourcePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "framework/audio/AudioCanceller.h"
#include "tests/framework/audio/AudioScene.h"

using tarnwick::Runtime::Audio::AudioCanceller;
using tarnwick::Runtime::Audio::AudioEventData;
using tarnwick::Runtime::Audio::AudioSourcePool;

namespace {

using Event = AudioSourcePool::Event;
using Canceller = AudioSourcePool::Canceller;

class AudioSourcePoolTest : public audioscene::AudioScene {
protected:
    // The initialisers run in the order the members are declared, and AddGroup needs the mixer, so
    // mixer has to stay above effects. The clip has 600 x 800 = 480000 frames, ten seconds at 48
    // kHz.
    AudioSourcePoolTest()
        : holder(engine::SceneObject::Create("effects_pool")),
          mixer(runtime.Assets().Create<engine::AudioMixer>("mixer")),
          effects(mixer.AddGroup("effects")),
          longClip(MakeClip("long", 600)) {}

    // Every call makes a new shared list, so records built from two calls with the same contents
    // differ: the pool compares the identity of the list and not its entries.
    static AudioSourcePool::Cancellers With(std::vector<Canceller> cancellers) {
        return std::make_shared<const AudioEventData::CancellerList>(std::move(cancellers));
    }
    std::vector<engine::AudioSource*> Sources() const {
        std::vector<engine::AudioSource*> sources;
        holder.FindComponents(sources);
        return sources;
    }
    void PlayLong(const Event& e) {
        e.source->SetClip(&longClip);
        e.source->Play();
    }
    // What a walk hands out, in order.
    static std::vector<Canceller> Walk(AudioSourcePool& pool) {
        std::vector<Canceller> yielded;
        pool.FreeUpSources([&](const Canceller& canceller) { yielded.push_back(canceller); });
        return yielded;
    }

    engine::SceneObject& holder;
    engine::AudioMixer& mixer;
    engine::MixerGroup& effects;
    engine::AudioClip& longClip;
};

TEST_F(AudioSourcePoolTest, SourcesAreMadeOnDemandUpToTheMaximumThenTheNewestIsTakenOver) {
    AudioSourcePool pool(holder, &effects, 3);
    EXPECT_EQ(AudioSourcePool::DEFAULT_MAX_SIZE, 10);
    EXPECT_TRUE(Sources().empty()) << "none before the first request";
    std::vector<Event> got;
    for (int i = 0; i < 3; ++i) {
        got.push_back(pool.Get(nullptr));
        PlayLong(got.back());
    }
    const auto sources = Sources();
    ASSERT_EQ(sources.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(got[i].source.Is(sources[i]));
        EXPECT_TRUE(sources[i]->OutputGroup().Is(&effects));
    }
    // All three sources are busy, so the fourth request stops the newest sound, reuses sources[2]
    // and puts its new record in the last place of the handed-out list, which stays at length 3.
    const auto tokens = With({});
    const Event fourth = pool.Get(tokens);
    EXPECT_EQ(Sources().size(), 3u);
    EXPECT_TRUE(fourth.source.Is(sources[2]));
    EXPECT_EQ(fourth.cancellers, tokens);
    EXPECT_FALSE(sources[2]->IsPlaying()) << "its sound is cut off";
    EXPECT_TRUE(sources[1]->IsPlaying());
    ASSERT_EQ(pool.HandedOut().size(), 3u);
    EXPECT_EQ(pool.HandedOut().back(), fourth);
}

TEST_F(AudioSourcePoolTest, ASourceWithoutAGroupIsNotRouted) {
    AudioSourcePool pool(holder, nullptr);
    EXPECT_FALSE(pool.Get(nullptr).source->OutputGroup());
    EXPECT_EQ(pool.MaxSize(), 10);
}

TEST_F(AudioSourcePoolTest, AMaximumBelowOneCountsAsOne) {
    // Both sizes are raised to 1. The two pools share the holder, and the source made by the first
    // stays on it when that pool goes out of scope, hence two sources at the end.
    for (const std::int32_t size : {0, -5}) {
        AudioSourcePool pool(holder, &effects, size);
        EXPECT_EQ(pool.MaxSize(), 1);
        const Event first = pool.Get(nullptr);
        const Event second = pool.Get(nullptr);
        EXPECT_TRUE(second.source.Is(first.source.Get()));
    }
    EXPECT_EQ(Sources().size(), 2u) << "one per pool";
}

TEST_F(AudioSourcePoolTest, AddMakesARecordIdleOnceAndClearsItsClip) {
    AudioSourcePool pool(holder, &effects);
    const Event e = pool.Get(With({}));
    PlayLong(e);
    EXPECT_TRUE(pool.Add(e));
    EXPECT_FALSE(e.source->Clip());
    EXPECT_TRUE(pool.HandedOut().empty());
    EXPECT_FALSE(pool.Add(e)) << "already idle";
    EXPECT_EQ(pool.Idle().size(), 1u);
}

TEST_F(AudioSourcePoolTest, RecordsAreEqualForTheSameSourceAndTheSameCancellerSequence) {
    AudioSourcePool pool(holder, &effects);
    const auto tokens = With({});
    const Event e = pool.Get(tokens);
    Event same = e;
    Event otherList = e;
    otherList.cancellers = With({});
    EXPECT_EQ(e, same);
    EXPECT_FALSE(e == otherList) << "an equal but different sequence is another record";
    EXPECT_TRUE(pool.Add(otherList));
    EXPECT_EQ(pool.HandedOut(), std::vector<Event>{e})
        << "a different record does not take the handed-out one back";
}

TEST_F(AudioSourcePoolTest, IdleSourcesAreReusedFromTheEndOfTheIdleList) {
    AudioSourcePool pool(holder, &effects);
    const Event a = pool.Get(nullptr);
    const Event b = pool.Get(nullptr);
    // The idle list becomes b, a and Get takes from its end: a comes first, then b, without a
    // third source.
    pool.Add(b);
    pool.Add(a);
    EXPECT_TRUE(pool.Get(nullptr).source.Is(a.source.Get()));
    EXPECT_TRUE(pool.Get(nullptr).source.Is(b.source.Get()));
    EXPECT_EQ(Sources().size(), 2u);
}

TEST_F(AudioSourcePoolTest, AWalkStopsCancelledSoundsAndTakesBackQuietSourcesFromTheLastDown) {
    AudioCanceller cancelled, calm;
    cancelled.Cancel();
    AudioSourcePool pool(holder, &effects);
    const Event stopped = pool.Get(With({Canceller(&calm), Canceller(&cancelled)}));
    const Event playing = pool.Get(With({Canceller(&calm)}));
    const Event quiet = pool.Get(nullptr);
    // The handed-out list is stopped, playing, quiet, and the walk runs backwards. quiet never
    // played, so it becomes idle first; playing carries a canceller that is not cancelled and
    // stays; stopped is silenced and becomes idle second. The walk passes on the canceller that
    // caused a stop, so calm is not among those yielded.
    PlayLong(stopped);
    PlayLong(playing);
    const std::vector<Canceller> yielded = Walk(pool);
    ASSERT_EQ(yielded.size(), 1u);
    EXPECT_TRUE(yielded[0].Is(&cancelled));
    EXPECT_TRUE(cancelled.Cancelled()) << "restoring is the caller's business";
    EXPECT_FALSE(stopped.source->IsPlaying());
    EXPECT_TRUE(playing.source->IsPlaying());
    EXPECT_EQ(pool.Idle(), (std::vector<Event>{quiet, stopped}));
    EXPECT_EQ(pool.HandedOut(), std::vector<Event>{playing});
}

TEST_F(AudioSourcePoolTest, OneCancelReachesEveryPoolAndIsRestoredOnce) {
    auto& other = engine::SceneObject::Create("default");
    AudioSourcePool first(holder, &effects);
    AudioSourcePool second(other, nullptr);
    AudioCanceller shared;
    const auto tokens = With({Canceller(&shared)});
    const Event a = first.Get(tokens);
    const Event b = second.Get(tokens);
    const Event c = second.Get(tokens);
    for (const Event* e : {&a, &b, &c}) PlayLong(*e);
    shared.Cancel();
    AudioSourcePool::CancellerSet found;
    found.push_back(Canceller(&shared));  // left over from an earlier step
    // The cancel has to stay set across both pools: were it restored after the first, b and c
    // would play on. Three sounds carry the canceller and it is in the set beforehand, yet one
    // entry remains.
    AudioSourcePool* pools[] = {&first, &second};
    AudioSourcePool::FreeUpPools(pools, found);
    EXPECT_FALSE(a.source->IsPlaying());
    EXPECT_FALSE(b.source->IsPlaying());
    EXPECT_FALSE(c.source->IsPlaying()) << "restored only after every pool was walked";
    EXPECT_FALSE(shared.Cancelled());
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(AudioSourcePoolTest, AGoneCancellerCountsAsCancelledAndAnEmptyEntryAsNone) {
    AudioSourcePool pool(holder, &effects);
    auto gone = std::make_unique<AudioCanceller>();
    const Event stopped = pool.Get(With({Canceller(gone.get())}));
    const Event playing = pool.Get(With({Canceller()}));
    PlayLong(stopped);
    PlayLong(playing);
    // A reference to a destroyed canceller and one that never pointed at anything must be told
    // apart: the first stops its sound, the second leaves it playing.
    gone.reset();
    AudioSourcePool* pools[] = {&pool};
    AudioSourcePool::CancellerSet found;
    AudioSourcePool::FreeUpPools(pools, found);
    EXPECT_FALSE(stopped.source->IsPlaying());
    EXPECT_TRUE(playing.source->IsPlaying());
}

TEST_F(AudioSourcePoolTest, ARecordWhoseSourceIsGoneIsDroppedAndReplaced) {
    AudioSourcePool pool(holder, &effects, 1);
    const Event e = pool.Get(nullptr);
    engine::Destroy(e.source.Get());
    EXPECT_TRUE(Walk(pool).empty());
    EXPECT_TRUE(pool.HandedOut().empty());
    EXPECT_TRUE(pool.Idle().empty());
    EXPECT_TRUE(pool.Get(nullptr).source) << "a new source takes its place";
}

TEST_F(AudioSourcePoolTest, WithoutItsObjectAPoolHandsOutNoSource) {
    AudioSourcePool pool(holder, &effects);
    engine::Destroy(holder);
    EXPECT_FALSE(pool.Get(nullptr).source);
}

}  // namespace
