/*
 * Holds a group's volume in decibels and publishes it as a linear gain in a node linked to its
 * parent's node.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(Key, std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
    : Object(std::move(name)),
      _mixer(&mixer),
      _parent(parent),
      _gain(std::make_shared<GainNode>()) {
    if (parent != nullptr) _gain->parent = parent->_node;
    _node = _gain;
}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    // std::clamp would let NaN through, so it becomes the minimum, which is silence.
    if (std::isnan(decibels)) decibels = kMinDecibels;
    _decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    _gain->linear.store(DecibelsToGain(_decibels), std::memory_order_relaxed);
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // At or below the minimum the gain is exactly 0, which the power formula never reaches.
    if (!(decibels > kMinDecibels)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

std::string AudioMixerGroup::ToString() const {
    return Name() + " (AudioMixerGroup)";
}

}  // namespace engine
