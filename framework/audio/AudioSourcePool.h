#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/AudioEventData.h"

namespace tarnwick::Runtime::Audio {

// The audio sources of one mixer group, all components of one scene object: at most `_maxSize`,
// made on demand and never destroyed, each either idle or handed out to a sound.
//
// A handed-out source comes back at the first walk (FreeUpSources) in which it no longer plays; a
// walk also stops every sound that one of its cancellers cancelled. Both lists keep their
// capacity, so the walk and the reuse of sources allocate nothing.
class AudioSourcePool {
public:
    static constexpr std::int32_t DEFAULT_MAX_SIZE = 10;

    using Canceller = AudioEventData::Canceller;
    using Cancellers = std::shared_ptr<const AudioEventData::CancellerList>;
    // The cancellers found cancelled in one walk over the pools, each once.
    using CancellerSet = std::vector<Canceller>;

    // One source and the cancellers in force for the sound now on it.
    struct Event {
        engine::Ref<engine::AudioSource> source;
        Cancellers cancellers;

        Event() = default;
        // Adds a new source to `parent`, routed to `mixerGroup` (none: past every mixer).
        Event(engine::SceneObject& parent, engine::MixerGroup* mixerGroup);

        // The same source with the same canceller sequence.
        friend bool operator==(const Event& a, const Event& b) {
            return a.source.GetUnchecked() == b.source.GetUnchecked() &&
                   a.cancellers == b.cancellers;
        }
    };

    // A size below 1 counts as 1: a pool must have a source to hand out.
    AudioSourcePool(engine::SceneObject& parent, engine::MixerGroup* mixerGroup,
                    std::int32_t maxSize = DEFAULT_MAX_SIZE);

    // An idle source (the one that became idle last), else a new one while fewer than the maximum
    // exist, else the most recently handed-out one, whose sound is cut off.
    Event Get(Cancellers cancellers);
    // Back to idle, clip cleared; false, and nothing changes, when `e` is idle already.
    bool Add(const Event& e);

    // Walks the handed-out sources from the last one down: hands every cancelled canceller of a
    // source to `yield` and stops that source; then a source that no longer plays goes back to
    // idle. A canceller that is gone counts as cancelled.
    template <class Yield>
    void FreeUpSources(Yield&& yield);

    // Walks every pool in order, collecting the cancelled cancellers into `cancellers`, and only
    // then restores them, so that one cancel stops its sounds in every pool.
    static void FreeUpPools(std::span<AudioSourcePool* const> pools, CancellerSet& cancellers);

    std::int32_t MaxSize() const { return _maxSize; }
    engine::SceneObject* Parent() const { return _parent.Get(); }
    engine::MixerGroup* MixerGroup() const { return _mixerGroup.Get(); }
    const std::vector<Event>& Idle() const { return _innerPool; }
    const std::vector<Event>& HandedOut() const { return _outerPool; }

private:
    Event Take();
    Event MakeEvent() const;
    static bool IsCancelled(const Canceller& canceller);

    std::int32_t _maxSize;
    engine::Ref<engine::SceneObject> _parent;
    engine::Ref<engine::MixerGroup> _mixerGroup;
    std::vector<Event> _innerPool;
    std::vector<Event> _outerPool;
};

template <class Yield>
void AudioSourcePool::FreeUpSources(Yield&& yield) {
    for (std::size_t i = _outerPool.size(); i-- > 0;) {
        // A copy: Add moves the record between the lists.
        const Event e = _outerPool[i];
        if (!e.source) {
            // Its source was destroyed with its object; there is nothing left to reuse.
            _outerPool.erase(_outerPool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (e.cancellers) {
            for (const Canceller& canceller : *e.cancellers) {
                if (!IsCancelled(canceller)) continue;
                yield(canceller);
                e.source->Stop();
            }
        }
        if (!e.source->IsPlaying()) Add(e);
    }
}

}  // namespace tarnwick::Runtime::Audio
