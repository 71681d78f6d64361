/*
 * Keeps the game thread's settings in plain members and mirrors them into the registered voice the
 * mixer reads. Setters change the voice under the registry's lock, while playback position and the
 * playing flag live only in the voice, so queries about them lock too. Play either starts the
 * voice, leaves a request for the first activation, or warns; deactivation and destruction both
 * stop it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/AudioVoiceRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// The mutex is not recursive, so a caller must not hold this lock when it calls Start or Stop.
std::unique_lock<std::mutex> VoiceLock() {
    return std::unique_lock(AudioVoiceRegistry::Mutex());
}
}  // namespace

AudioSource::AudioSource() {
    AudioVoiceRegistry::Add(&_voice);
}

AudioSource::~AudioSource() {
    AudioVoiceRegistry::Remove(&_voice);
}

void AudioSource::SetClip(AudioClip* clip) {
    // The same live clip again changes nothing; anything else (a destroyed clip included) resets.
    if (clip != nullptr && _clip.Get() == clip) return;
    _clip = Ref<AudioClip>(clip);
    auto lock = VoiceLock();
    _voice.playing = false;
    // The position counts frames of the old clip and would mean nothing in the new one.
    _voice.position = 0.0;
    _voice.clip = clip != nullptr ? clip->Shared() : nullptr;
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons are all false.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    auto lock = VoiceLock();
    _voice.volume = _volume;
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 0.0f : std::max(pitch, 0.0f);
    auto lock = VoiceLock();
    _voice.pitch = _pitch;
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    auto lock = VoiceLock();
    _voice.loop = loop;
}

void AudioSource::SetOutputGroup(MixerGroup* group) {
    _group = Ref<MixerGroup>(group);
    auto lock = VoiceLock();
    _voice.group = group != nullptr ? group->Node() : nullptr;
}

void AudioSource::Play() {
    if (!_clip) return;
    if (!IsLive()) {
        // _wasEnabled is never reset, so only a source that has not yet been activated defers.
        if (!_wasEnabled && IsAlive()) {
            _playWhenEnabled = true;
            return;
        }
        Log::Warning("AudioSource on '" + Owner().Name() +
                     "' cannot play: it is disabled or its object is inactive");
        return;
    }
    Start();
}

void AudioSource::Start() {
    // The clip asset may have been destroyed since it was set; its samples are still held, but a
    // destroyed clip is no longer something to play.
    if (!_clip) return;
    auto lock = VoiceLock();
    _voice.clip = _clip->Shared();
    _voice.position = 0.0;
    _voice.playing = true;
}

void AudioSource::Stop() {
    // Also cancels a Play still waiting for activation.
    _playWhenEnabled = false;
    auto lock = VoiceLock();
    _voice.playing = false;
    _voice.position = 0.0;
}

bool AudioSource::IsPlaying() const {
    auto lock = VoiceLock();
    return _voice.playing;
}

float AudioSource::Time() const {
    auto lock = VoiceLock();
    if (!_voice.clip) return 0.0f;
    // Frame 24000 of a 48000 Hz clip gives 0.5, whatever the pitch.
    return static_cast<float>(_voice.position / _voice.clip->sampleRate);
}

void AudioSource::OnActivate() {
    _wasEnabled = true;
    if (!_playWhenEnabled) return;
    // Cleared first, so enabling the source again later does not replay the sound.
    _playWhenEnabled = false;
    Start();
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::OnDestruction() {
    Stop();
}

}  // namespace engine
