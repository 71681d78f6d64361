#pragma once
#include <mutex>
#include <span>

#include "engine/audio/AudioVoice.h"

namespace engine {

// Every live source's voice, for the mixer. The game thread changes voices and the list under
// Mutex(); the device's audio thread holds it while it mixes one buffer.
class AudioVoiceRegistry {
public:
    static std::mutex& Mutex();
    static void Add(AudioVoice* voice);
    static void Remove(AudioVoice* voice);
    // The caller holds Mutex().
    static std::span<AudioVoice* const> Voices();
};

}  // namespace engine
