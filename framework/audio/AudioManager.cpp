/*
 * Routes raised audio events to pools of sources. Initialize builds the pools, binds the events
 * and writes the mixer settings; from then on each raise arrives in Play, which picks a pool by
 * mixer group and takes a source from it, while Tick lets the pools reclaim sources. Destruct
 * drops the bindings but keeps the pools, which stay until CreatePools replaces them.
 */
#include "framework/audio/AudioManager.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/utilities/TypeExt.h"

namespace tarnwick::Runtime::Audio {

namespace {
// Cancels seldom stop more than a few different cancellers in one step.
constexpr std::size_t kCancellerCapacity = 16;
}  // namespace

bool AudioManager::Initialize() {
    if (!SOSingleton::Initialize()) return false;
    // The pools come before the bindings, so a bound event finds them ready.
    CreatePools();
    _cancellers.clear();
    _cancellers.reserve(kCancellerCapacity);
    const auto play = IEventBinder<AudioEventData>::Callback::Of<&AudioManager::Play>(this);
    for (const engine::Ref<AudioEvent>& audioEvent : _events)
        if (audioEvent) _eventBindings.Bind(audioEvent, play);
    if (_refreshSettings)
        _refreshBinding.Bind(_refreshSettings,
                             IEventBinder<>::Callback::Of<&AudioManager::ApplyAllSettings>(this));
    // The refresh event covers later changes; the present values have to be written once here.
    ApplyAllSettings();
    return true;
}

void AudioManager::CreatePools() {
    // The walk order holds raw pointers to the pools, so both are emptied together.
    _audioSourcesPools.clear();
    _walkOrder.clear();
    engine::SceneObject& audio = engine::SceneObject::Create("audio");
    _audioSourcesParent = audio;
    _defaultSourcePool =
        std::make_unique<AudioSourcePool>(audio, nullptr, AudioSourcePool::DEFAULT_MAX_SIZE);
    engine::Runtime::Current().GetScenes().MakePersistent(audio);
    for (const engine::Ref<engine::MixerGroup>& group : _groups) {
        if (!group) throw std::invalid_argument("An empty mixer group is listed in " + Name());
        // Sees just the groups added so far, so a second listing is caught before it gets a pool.
        if (PoolFor(*group) != nullptr)
            throw std::invalid_argument(group->ToString() + " is listed twice in " + Name());
        engine::SceneObject& holder =
            engine::SceneObject::Create(group->Name() + "_pool", &audio.GetTransform());
        _audioSourcesPools.push_back(
            {group, std::make_unique<AudioSourcePool>(holder, group.Get(),
                                                      AudioSourcePool::DEFAULT_MAX_SIZE)});
        // Points at the pool itself, not at its vector entry, and so survives the vector's growth.
        _walkOrder.push_back(_audioSourcesPools.back().pool.get());
    }
    _walkOrder.push_back(_defaultSourcePool.get());
}

bool AudioManager::Destruct() {
    if (!SOSingleton::Destruct()) return false;
    _eventBindings.UnbindAll();
    _refreshBinding.UnbindAll();
    return true;
}

void AudioManager::Tick() {
    // The canceller set is scratch space, emptied at the start of the walk and kept for its
    // capacity.
    AudioSourcePool::FreeUpPools(_walkOrder, _cancellers);
}

void AudioManager::Play(const AudioEventData& audioData) {
    AudioSourcePool* pool = _defaultSourcePool.get();
    if (const engine::MixerGroup* group = audioData.MixerGroup().Get()) {
        pool = PoolFor(*group);
        // Reported rather than thrown: the code that raised the sound goes on without it.
        if (pool == nullptr) {
            engine::Log::Error(Extensions::TypeExt::ClassNameOf(typeid(engine::MixerGroup)) + " " +
                               group->ToString() + " not assigned in " + Name());
            return;
        }
    }
    // There is no default pool before the first CreatePools.
    if (pool == nullptr) return;
    const AudioSourcePool::Event e = pool->Get(audioData.Cancellers());
    // The source is empty when the pool's scene object is gone.
    if (e.source) audioData.Play(*e.source);
}

void AudioManager::ApplySettings(const Settings& settings) {
    if (!_mixer || !settings.channelEnabled.Assignable()) return;
    const bool enabled = settings.channelEnabled.Value();
    // With the default range (-80, 0), an enabled channel writes 0 and a disabled one -80.
    _mixer->SetFloat(settings.parameter, enabled ? settings.range.y : settings.range.x);
}

void AudioManager::ApplyAllSettings() {
    for (const Settings& settings : _settings) ApplySettings(settings);
}

const AudioSourcePool* AudioManager::SourcePool(const engine::MixerGroup& group) const {
    return PoolFor(group);
}

AudioSourcePool* AudioManager::PoolFor(const engine::MixerGroup& group) const {
    // Groups match by address, not by name.
    for (const GroupPool& entry : _audioSourcesPools)
        if (entry.group.GetUnchecked() == &group) return entry.pool.get();
    return nullptr;
}

}  // namespace tarnwick::Runtime::Audio
