/*
 * Draws the clip, volume and pitch for a play and settles which cancellers a raise carries. Play
 * never looks at the cancellers; whoever manages the source takes them from Cancellers().
 */
#include "framework/audio/AudioEventData.h"

#include "engine/audio/AudioSource.h"
#include "framework/utilities/CollectionExt.h"
#include "framework/utilities/VectorExt.h"

namespace tarnwick::Runtime::Audio {

using Extensions::CollectionExt;
using Extensions::VectorExt;

namespace {

// Most events author no cancellers; they all share this list, so raising them allocates nothing.
const std::shared_ptr<const AudioEventData::CancellerList>& NoCancellers() {
    static const auto none = std::make_shared<const AudioEventData::CancellerList>();
    return none;
}

}  // namespace

engine::Ref<engine::AudioClip> AudioEventData::Clip() const {
    if (!HasClips()) return {};
    return CollectionExt::GetRandom(_clips);
}

float AudioEventData::Volume() const {
    return VectorExt::GetRandomValueBetweenAxis(_volume);
}

float AudioEventData::Pitch() const {
    return VectorExt::GetRandomValueBetweenAxis(_pitch);
}

void AudioEventData::Play(engine::AudioSource& source) const {
    if (!HasClips()) return;
    // Each getter makes a new draw, so two plays of one record can differ.
    source.SetClip(Clip().Get());
    source.SetVolume(Volume());
    source.SetPitch(Pitch());
    source.Play();
}

void AudioEventData::SetClips(std::span<const engine::Ref<engine::AudioClip>> clips) {
    _clips.assign(clips.begin(), clips.end());
}

void AudioEventData::SetCancellers(std::span<const Canceller> tokens) {
    if (!tokens.empty()) {
        // A new list, not an edit of the old one, which sounds still playing may share.
        _inForce = std::make_shared<const CancellerList>(tokens.begin(), tokens.end());
        return;
    }
    if (_cancellers.empty()) {
        _inForce = NoCancellers();
        return;
    }
    // Converted one by one: the authored references name the asset type, the list holds the
    // interface.
    _inForce = std::make_shared<const CancellerList>(_cancellers.begin(), _cancellers.end());
}

}  // namespace tarnwick::Runtime::Audio
