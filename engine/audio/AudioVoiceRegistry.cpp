/*
 * Keeps the voice list and its mutex as function-local statics, built on first use. Add and Remove
 * lock for themselves, so calling them with Mutex() held would deadlock.
 */
#include "engine/audio/AudioVoiceRegistry.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AudioVoice*>& List() {
    static std::vector<AudioVoice*> voices = [] {
        std::vector<AudioVoice*> v;
        v.reserve(256);
        return v;
    }();
    return voices;
}
}  // namespace

std::mutex& AudioVoiceRegistry::Mutex() {
    static std::mutex mutex;
    return mutex;
}

void AudioVoiceRegistry::Add(AudioVoice* voice) {
    std::lock_guard lock(Mutex());
    List().push_back(voice);
}

// Waits out a mix in progress, so afterwards the mixer no longer uses the pointer.
void AudioVoiceRegistry::Remove(AudioVoice* voice) {
    std::lock_guard lock(Mutex());
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), voice), list.end());
}

std::span<AudioVoice* const> AudioVoiceRegistry::Voices() {
    return List();
}

}  // namespace engine
