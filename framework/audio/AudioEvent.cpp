/*
 * Raises a sound by first settling the cancellers in its own record, then handing that record to
 * the subscribers.
 */
#include "framework/audio/AudioEvent.h"

namespace tarnwick::Runtime::Audio {

void AudioEvent::Invoke() {
    Invoke(std::span<const AudioEventData::Canceller>{});
}

void AudioEvent::Invoke(std::span<const AudioEventData::Canceller> cancellers) {
    _invokeData.SetCancellers(cancellers);
    EventObject<AudioEventData>::Invoke(_invokeData);
}

}  // namespace tarnwick::Runtime::Audio
