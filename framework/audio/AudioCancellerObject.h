#pragma once
#include "engine/core/Asset.h"
#include "framework/audio/IAudioEventCanceller.h"

namespace tarnwick::Runtime::Audio {

// A canceller as a data asset, so that several audio events can name the same one. The flag is
// run-time state only.
class AudioCancellerObject final : public engine::Asset, public IAudioEventCanceller {
public:
    bool Cancelled() const override { return _cancelled; }
    void Cancel() override { _cancelled = true; }
    void Restore() override { _cancelled = false; }

private:
    bool _cancelled = false;
};

}  // namespace tarnwick::Runtime::Audio
