/*
 * Keeps a group's volume in decibels and publishes it as a linear gain in a shared GainNode,
 * linked to the parent's node so that gains multiply down the tree.
 */
#include "engine/audio/MixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixerGroup::MixerGroup(Key, std::string name, AudioMixer& mixer, MixerGroup* parent)
    : Object(std::move(name)),
      _mixer(&mixer),
      _parent(parent),
      _gain(std::make_shared<GainNode>()) {
    if (parent != nullptr) _gain->parent = parent->_node;
    _node = _gain;
}

void MixerGroup::SetVolumeDecibels(float decibels) {
    if (std::isnan(decibels)) decibels = kMinDecibels;
    _decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    _gain->linear.store(DecibelsToGain(_decibels), std::memory_order_relaxed);
}

float MixerGroup::DecibelsToGain(float decibels) {
    // The negated test also sends NaN to 0. At -80 the formula would give 0.0001, not silence.
    if (!(decibels > kMinDecibels)) return 0.0f;
    // 20 dB gives 10, 0 dB gives 1, -20 dB gives 0.1.
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

std::string MixerGroup::ToString() const {
    return Name() + " (MixerGroup)";
}

}  // namespace engine
