#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/audio/AudioEvent.h"
#include "framework/audio/AudioEventData.h"
#include "framework/values/EventBindings.h"

namespace tarnwick::Runtime::Audio {

// Plays the audio events it lists on a few audio sources of its own object, through the engine's
// mixer (each sound on its event's mixer group), until a fuller audio manager takes over.
//
// Sources are made on demand up to `_maxSources` and reused: an idle one first (the one that
// became idle last), else a new one, else the most recently started sound is cut off. Once per
// frame step the player stops every sound one of whose cancellers is cancelled, restores those
// cancellers, and takes back every source that no longer plays.
class DefaultAudioPlayer final : public engine::Component {
public:
    static constexpr std::int32_t kDefaultMaxSources = 10;

    // Authored. Bound while the player is active; empty entries are skipped.
    std::vector<engine::Ref<AudioEvent>> _events;
    // Read at creation; below 1 counts as 1.
    std::int32_t _maxSources = kDefaultMaxSources;

    // Bound to every listed event. Plays on a source routed to the data's mixer group.
    void Play(const AudioEventData& audioData);

    // Sources made so far, and those handed out to a sound that has not been taken back.
    int SourceCount() const { return static_cast<int>(_idle.size() + _handedOut.size()); }
    int HandedOutCount() const { return static_cast<int>(_handedOut.size()); }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame(float stepSeconds) override;

private:
    struct Entry {
        engine::Ref<engine::AudioSource> source;
        // The cancellers in force when this sound was started.
        std::shared_ptr<const AudioEventData::CancellerList> cancellers;
    };

    Entry Take();
    // A canceller that no longer exists counts as cancelled.
    static bool AnyCancelled(const Entry& entry);
    static void RestoreCancelled(const Entry& entry);
    void TakeBackSilentSources();

    std::int32_t _capacity = 1;
    std::vector<Entry> _idle;
    std::vector<Entry> _handedOut;
    EventBindings _bindings;
};

}  // namespace tarnwick::Runtime::Audio
