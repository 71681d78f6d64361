#pragma once
#include <memory>
#include <string>

#include "engine/audio/GainNode.h"
#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// A bus of a mixer: sources routed to it are scaled by its volume and by its ancestors' volumes.
class MixerGroup final : public Object {
    struct Key {};

public:
    // The quietest volume; at or below it the group is silent.
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    MixerGroup(Key, std::string name, AudioMixer& mixer, MixerGroup* parent);

    AudioMixer& Mixer() const { return *_mixer; }
    MixerGroup* Parent() const { return _parent; }

    float VolumeDecibels() const { return _decibels; }
    // Clamped to kMinDecibels..kMaxDecibels.
    void SetVolumeDecibels(float decibels);
    float Gain() const { return _gain->linear.load(std::memory_order_relaxed); }
    const std::shared_ptr<const GainNode>& Node() const { return _node; }

    // "name (MixerGroup)", the way errors name a group.
    std::string ToString() const;

    static float DecibelsToGain(float decibels);

private:
    friend class AudioMixer;

    AudioMixer* _mixer;
    MixerGroup* _parent;
    float _decibels = 0.0f;
    std::shared_ptr<GainNode> _gain;
    std::shared_ptr<const GainNode> _node;
};

}  // namespace engine
