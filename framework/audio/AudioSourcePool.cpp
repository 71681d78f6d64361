#include "framework/audio/AudioSourcePool.h"

#include <algorithm>

namespace tarnwick::Runtime::Audio {

AudioSourcePool::Event::Event(engine::SceneObject& parent, engine::MixerGroup* mixerGroup) {
    engine::AudioSource& made = parent.Attach<engine::AudioSource>();
    made.SetOutputGroup(mixerGroup);
    source = &made;
}

AudioSourcePool::AudioSourcePool(engine::SceneObject& parent, engine::MixerGroup* mixerGroup,
                                 std::int32_t maxSize)
    : _maxSize(std::max<std::int32_t>(maxSize, 1)), _parent(parent), _mixerGroup(mixerGroup) {
    _innerPool.reserve(static_cast<std::size_t>(_maxSize));
    _outerPool.reserve(static_cast<std::size_t>(_maxSize));
}

AudioSourcePool::Event AudioSourcePool::Get(Cancellers cancellers) {
    Event e = Take();
    e.cancellers = std::move(cancellers);
    _outerPool.push_back(e);
    return e;
}

AudioSourcePool::Event AudioSourcePool::Take() {
    while (!_innerPool.empty()) {
        Event e = std::move(_innerPool.back());
        _innerPool.pop_back();
        if (e.source) return e;
    }
    if (_outerPool.size() < static_cast<std::size_t>(_maxSize)) return MakeEvent();
    Event e = std::move(_outerPool.back());
    _outerPool.pop_back();
    if (!e.source) return MakeEvent();
    // Cut off here rather than by the next start: a request without clips starts nothing, and the
    // old sound must not play on under the new request's cancellers.
    e.source->Stop();
    return e;
}

AudioSourcePool::Event AudioSourcePool::MakeEvent() const {
    // Without its object the pool has nowhere to put a source; the request then plays nothing.
    if (!_parent) return Event{};
    return Event(*_parent, _mixerGroup.Get());
}

bool AudioSourcePool::Add(const Event& e) {
    if (std::find(_innerPool.begin(), _innerPool.end(), e) != _innerPool.end()) return false;
    _innerPool.push_back(e);
    const auto handedOut = std::find(_outerPool.begin(), _outerPool.end(), e);
    if (handedOut != _outerPool.end()) _outerPool.erase(handedOut);
    if (e.source) e.source->SetClip(nullptr);
    return true;
}

bool AudioSourcePool::IsCancelled(const Canceller& canceller) {
    // An entry that was never set cancels nothing; one whose canceller has died counts as
    // cancelled, since its owner is gone and so is the reason for its sounds.
    if (canceller.GetUnchecked() == nullptr) return false;
    return !canceller || canceller->Cancelled();
}

void AudioSourcePool::FreeUpPools(std::span<AudioSourcePool* const> pools,
                                  CancellerSet& cancellers) {
    cancellers.clear();
    const auto collect = [&cancellers](const Canceller& canceller) {
        const auto same = [&canceller](const Canceller& known) {
            return known.GetUnchecked() == canceller.GetUnchecked();
        };
        if (std::none_of(cancellers.begin(), cancellers.end(), same))
            cancellers.push_back(canceller);
    };
    for (AudioSourcePool* pool : pools) pool->FreeUpSources(collect);
    for (const Canceller& canceller : cancellers)
        if (canceller) canceller->Restore();
}

}  // namespace tarnwick::Runtime::Audio
