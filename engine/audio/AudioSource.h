#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays one clip at a time on its scene object; an object may carry several. Playback advances
// in the mixer, so IsPlaying turns false once the mixer reaches the end of the clip (at the end of
// a frame headless, on the audio thread with a device).
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> Clip() const { return _clip; }
    // A different clip stops the current sound.
    void SetClip(AudioClip* clip);

    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    // Playback speed, which also shifts the tone: 2 plays an octave up in half the time. Clamped
    // at 0 (a held sound); sounds never play backwards.
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    Ref<MixerGroup> OutputGroup() const { return _group; }
    // Null routes the source past every mixer.
    void SetOutputGroup(MixerGroup* group);

    // Starts the clip from its beginning (again, when it plays already). Nothing happens without a
    // clip; on a disabled or inactive source it is a warning. A source that has never been enabled
    // yet (one made while its scene is built) starts once it is enabled.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    float Time() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestruction() override;

private:
    void Start();

    Ref<AudioClip> _clip;
    Ref<MixerGroup> _group;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _wasEnabled = false;
    bool _playWhenEnabled = false;
    AudioVoice _voice;
};

}  // namespace engine
