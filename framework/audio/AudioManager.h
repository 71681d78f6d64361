#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "framework/audio/AudioEvent.h"
#include "framework/audio/AudioEventData.h"
#include "framework/audio/AudioSourcePool.h"
#include "framework/bootstrap/SOSingleton.h"
#include "framework/values/EventBindings.h"
#include "framework/values/EventObject.h"
#include "framework/values/VariableRef.h"

namespace tarnwick::Runtime::Audio {

// Plays every audio event it lists: a raised event takes a source from the pool of its mixer
// group (the default pool when it has none) and plays its data there. Once per frame step it
// stops the sounds whose cancellers were cancelled and takes back the sources that went quiet.
// It also writes the mixer's exposed parameters from on/off values, at initialization and
// whenever `_refreshSettings` is raised.
//
// The sources live on a persistent scene object "audio", one child "<group>_pool" per group; the
// default pool's sources sit on "audio" itself. Tear-down unbinds the events and leaves the
// sources where they are.
class AudioManager final : public Singletons::SOSingleton<AudioManager> {
public:
    // One channel: `parameter` gets range.x while `channelEnabled` reads false, range.y while true.
    struct Settings {
        VariableRef<bool> channelEnabled{true};
        std::string parameter = "empty";
        engine::Vector2 range{-80.0f, 0.0f};
    };

    // Authored.
    engine::Ref<engine::AudioMixer> _mixer;
    // One pool each; a group listed twice is an authoring error (std::invalid_argument).
    std::vector<engine::Ref<engine::MixerGroup>> _groups;
    engine::Ref<EventObject<>> _refreshSettings;
    std::vector<Settings> _settings{Settings{}};
    std::vector<engine::Ref<AudioEvent>> _events;

    bool Initialize() override;
    void Tick() override;
    bool Destruct() override;

    // The mixer's answer (whether the parameter exists) does not matter here.
    void ApplySettings(const Settings& settings);
    void ApplyAllSettings();

    // Run-time; empty until the first initialization.
    engine::SceneObject* AudioSourcesParent() const { return _audioSourcesParent.Get(); }
    const AudioSourcePool* DefaultSourcePool() const { return _defaultSourcePool.get(); }
    // Null for a group without a pool.
    const AudioSourcePool* SourcePool(const engine::MixerGroup& group) const;

private:
    struct GroupPool {
        engine::Ref<engine::MixerGroup> group;
        std::unique_ptr<AudioSourcePool> pool;
    };

    void Play(const AudioEventData& audioData);
    void CreatePools();
    AudioSourcePool* PoolFor(const engine::MixerGroup& group) const;

    engine::Ref<engine::SceneObject> _audioSourcesParent;
    // In the order of `_groups`, which is also the order of the frame step's walk.
    std::vector<GroupPool> _audioSourcesPools;
    std::unique_ptr<AudioSourcePool> _defaultSourcePool;
    AudioSourcePool::CancellerSet _cancellers;
    // The group pools, then the default pool.
    std::vector<AudioSourcePool*> _walkOrder;
    EventBindings _eventBindings;
    EventBindings _refreshBinding;
};

}  // namespace tarnwick::Runtime::Audio
