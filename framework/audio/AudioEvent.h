#pragma once
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/audio/AudioEventData.h"
#include "framework/values/EventObject.h"

namespace engine {
class AudioSource;
}

namespace tarnwick::Runtime::Audio {

// A sound effect as an event asset: game code raises it, and the audio manager, bound to it,
// receives its data and plays it.
class AudioEvent final : public EventObject<AudioEventData> {
public:
    // Passes another record on unchanged, with whatever cancellers it holds.
    using EventObject<AudioEventData>::Invoke;

    // With the authored cancellers in force.
    void Invoke() override;
    // With exactly `cancellers` in force, or the authored ones when there are none.
    void Invoke(std::span<const AudioEventData::Canceller> cancellers);

    // Straight onto `source`: no pool, no subscriber and no cancellers take part.
    void Play(engine::AudioSource& source) const { _invokeData.Play(source); }
    // An empty sequence makes the event silent.
    void SetClips(std::span<const engine::Ref<engine::AudioClip>> clips) {
        _invokeData.SetClips(clips);
    }
};

}  // namespace tarnwick::Runtime::Audio
