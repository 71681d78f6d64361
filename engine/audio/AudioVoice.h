#pragma once
#include <memory>

#include "engine/audio/GainNode.h"
#include "engine/audio/PcmData.h"

namespace engine {

// What the mixer needs of one playing source. Every field is read and written under the voice
// registry's lock; the clip and the group are held by shared ownership so that the audio thread
// never sees them freed, and the mixer only ever clears `playing` (releasing the clip is left to
// the game thread, so the audio thread never frees memory).
struct AudioVoice {
    std::shared_ptr<const PcmData> clip;
    std::shared_ptr<const GainNode> group;  // null: not routed through a mixer
    double position = 0.0;                  // in clip frames
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
};

}  // namespace engine
