#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MixerGroup.h"
#include "engine/core/Asset.h"

namespace engine {

// A mixer asset: a tree of groups under "Master", and named parameters exposed to code. An exposed
// parameter is a group's volume in decibels.
class AudioMixer final : public Asset {
public:
    AudioMixer();
    ~AudioMixer() override;

    MixerGroup& Master() const { return *_groups.front(); }
    // A new group under `parent` (Master when null). Group names are unique in a mixer.
    MixerGroup& AddGroup(const std::string& name, MixerGroup* parent = nullptr);
    MixerGroup* FindGroup(const std::string& name) const;
    int GroupCount() const { return static_cast<int>(_groups.size()); }
    MixerGroup& Group(int index) const { return *_groups.at(static_cast<std::size_t>(index)); }

    // Makes `group`'s volume settable as `parameter`. A name already exposed is refused (false).
    bool ExposeVolume(const std::string& parameter, MixerGroup& group);
    // False, and nothing changes, when no parameter of that name is exposed.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;

private:
    struct Exposed {
        std::string name;
        MixerGroup* group;
    };
    const Exposed* Find(const std::string& parameter) const;

    std::vector<std::unique_ptr<MixerGroup>> _groups;
    std::vector<Exposed> _exposed;
};

}  // namespace engine
