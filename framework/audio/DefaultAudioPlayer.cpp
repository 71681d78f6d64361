#include "framework/audio/DefaultAudioPlayer.h"

#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::Audio {

void DefaultAudioPlayer::OnCreate() {
    _capacity = _maxSources < 1 ? 1 : _maxSources;
    // The walk moves entries between the lists; reserving both keeps it free of allocations.
    _idle.reserve(static_cast<std::size_t>(_capacity));
    _handedOut.reserve(static_cast<std::size_t>(_capacity));
}

void DefaultAudioPlayer::OnActivate() {
    const auto play = IEventBinder<AudioEventData>::Callback::Of<&DefaultAudioPlayer::Play>(this);
    for (const engine::Ref<AudioEvent>& audioEvent : _events)
        if (audioEvent) _bindings.Bind(audioEvent, play);
}

void DefaultAudioPlayer::OnDeactivate() {
    _bindings.UnbindAll();
}

void DefaultAudioPlayer::Play(const AudioEventData& audioData) {
    Entry entry = Take();
    entry.cancellers = audioData.Cancellers();
    engine::AudioSource& source = *entry.source;
    _handedOut.push_back(std::move(entry));
    source.SetOutputGroup(audioData.MixerGroup().Get());
    audioData.Play(source);
}

DefaultAudioPlayer::Entry DefaultAudioPlayer::Take() {
    while (!_idle.empty()) {
        Entry entry = std::move(_idle.back());
        _idle.pop_back();
        if (entry.source) return entry;
    }
    if (static_cast<std::int32_t>(_handedOut.size()) < _capacity)
        return Entry{&Owner().Attach<engine::AudioSource>(), nullptr};
    // Every source is busy: the newest sound gives way. It is stopped here, so that it cannot
    // play on under the next request's cancellers when that request has no clip to start.
    Entry entry = std::move(_handedOut.back());
    _handedOut.pop_back();
    if (!entry.source) return Entry{&Owner().Attach<engine::AudioSource>(), nullptr};
    entry.source->Stop();
    return entry;
}

bool DefaultAudioPlayer::AnyCancelled(const Entry& entry) {
    if (!entry.cancellers) return false;
    for (const AudioEventData::Canceller& canceller : *entry.cancellers)
        if (!canceller || canceller->Cancelled()) return true;
    return false;
}

void DefaultAudioPlayer::RestoreCancelled(const Entry& entry) {
    if (!entry.cancellers) return;
    for (const AudioEventData::Canceller& canceller : *entry.cancellers)
        if (canceller && canceller->Cancelled()) canceller->Restore();
}

void DefaultAudioPlayer::OnFrame(float) {
    // All stops come before any restore: two sounds that carry the same canceller both stop.
    for (const Entry& entry : _handedOut)
        if (entry.source && AnyCancelled(entry)) entry.source->Stop();
    for (const Entry& entry : _handedOut) RestoreCancelled(entry);
    TakeBackSilentSources();
}

void DefaultAudioPlayer::TakeBackSilentSources() {
    for (std::size_t i = _handedOut.size(); i-- > 0;) {
        Entry& entry = _handedOut[i];
        if (entry.source && entry.source->IsPlaying()) continue;
        if (entry.source) {
            entry.source->SetClip(nullptr);
            entry.cancellers.reset();
            _idle.push_back(std::move(entry));
        }
        _handedOut.erase(_handedOut.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace tarnwick::Runtime::Audio
