#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "framework/audio/AudioCancellerObject.h"
#include "framework/audio/IAudioEventCanceller.h"

namespace engine {
class AudioSource;
}

namespace tarnwick::Runtime::Audio {

// What an audio event plays: candidate clips, volume and pitch ranges, the mixer group and the
// cancellers that may stop it.
class AudioEventData {
public:
    using Canceller = engine::Ref<IAudioEventCanceller>;
    using CancellerList = std::vector<Canceller>;

    AudioEventData() = default;

    // Authored. One clip is drawn at random for each play.
    std::vector<engine::Ref<engine::AudioClip>> _clips;
    // Ranges (x, y); the ends need not be ordered.
    engine::Vector2 _volume{1.0f, 1.0f};
    engine::Vector2 _pitch{1.0f, 1.0f};
    // Empty: played by the audio manager's default pool, past every mixer.
    engine::Ref<engine::MixerGroup> _mixerGroup;
    std::vector<engine::Ref<AudioCancellerObject>> _cancellers;

    bool HasClips() const { return !_clips.empty(); }
    // Empty without clips; otherwise one of them, uniformly, from the collections' shared
    // generator.
    engine::Ref<engine::AudioClip> Clip() const;
    // A fresh draw from the range on every read (see VectorExt::GetRandomValueBetweenAxis): a
    // value between the ends, the end x itself when they are equal. A range with an end that is
    // not a number draws not-a-number, which the source plays as volume 0 (silent) or pitch 0
    // (held).
    float Volume() const;
    float Pitch() const;
    const engine::Ref<engine::MixerGroup>& MixerGroup() const { return _mixerGroup; }
    // The cancellers of the last raise; null until the first one. The list itself never changes:
    // a later raise puts a new one in place, so what the audio manager took along with a sound
    // stays.
    const std::shared_ptr<const CancellerList>& Cancellers() const { return _inForce; }

    // Clip, volume and pitch onto `source`, then playback from the start. Without clips the
    // source is left untouched. The mixer group is the pool's business, not this record's.
    void Play(engine::AudioSource& source) const;
    void SetClips(std::span<const engine::Ref<engine::AudioClip>> clips);
    // Exactly `tokens` when there are any; otherwise the authored cancellers.
    void SetCancellers(std::span<const Canceller> tokens);

private:
    std::shared_ptr<const CancellerList> _inForce;
};

}  // namespace tarnwick::Runtime::Audio
