/*
 * Keeps a mixer's groups and maps exposed parameter names to group volumes. The constructor makes
 * the master group, AddGroup hangs others below it, and SetFloat and GetFloat reach a group
 * through the name given to ExposeVolume.
 */
#include "engine/audio/AudioMixer.h"

#include <stdexcept>

namespace engine {

AudioMixer::AudioMixer() {
    // Must stay the first group: Master() returns the front of the list, and AddGroup uses it as
    // the default parent.
    _groups.push_back(std::make_unique<MixerGroup>(MixerGroup::Key{}, "Master", *this, nullptr));
}

AudioMixer::~AudioMixer() = default;

MixerGroup& AudioMixer::AddGroup(const std::string& name, MixerGroup* parent) {
    // This also rules out a second "Master".
    if (FindGroup(name) != nullptr)
        throw std::invalid_argument("the mixer '" + Name() + "' already has a group '" + name +
                                    "'");
    if (parent != nullptr && &parent->Mixer() != this)
        throw std::invalid_argument("group '" + name + "': its parent belongs to another mixer");
    // Each group has its own allocation, so references and parent pointers survive growth of the
    // list.
    _groups.push_back(std::make_unique<MixerGroup>(MixerGroup::Key{}, name, *this,
                                                   parent != nullptr ? parent : &Master()));
    return *_groups.back();
}

MixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& group : _groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, MixerGroup& group) {
    if (&group.Mixer() != this)
        throw std::invalid_argument("parameter '" + parameter +
                                    "': the group belongs to another mixer");
    // The first group exposed under a name keeps it.
    if (Find(parameter) != nullptr) return false;
    _exposed.push_back({parameter, &group});
    return true;
}

const AudioMixer::Exposed* AudioMixer::Find(const std::string& parameter) const {
    for (auto& e : _exposed)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const Exposed* e = Find(parameter);
    if (e == nullptr) return false;
    e->group->SetVolumeDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const Exposed* e = Find(parameter);
    // On failure `value` is left as the caller had it.
    if (e == nullptr) return false;
    value = e->group->VolumeDecibels();
    return true;
}

}  // namespace engine
