#pragma once
#include "engine/core/Object.h"
#include "framework/audio/IAudioEventCanceller.h"

namespace tarnwick::Runtime::Audio {

// The canceller that code makes and owns (a member of the component whose sounds it stops).
// Once it is gone, the audio manager counts it as cancelled, so an owner that cancels it on its way
// out still stops its sounds even though the canceller dies in the same frame.
class AudioCanceller final : public engine::Object, public IAudioEventCanceller {
public:
    AudioCanceller() = default;

    bool Cancelled() const override { return _cancelled; }
    void Cancel() override { _cancelled = true; }
    void Restore() override { _cancelled = false; }

private:
    bool _cancelled = false;
};

}  // namespace tarnwick::Runtime::Audio
