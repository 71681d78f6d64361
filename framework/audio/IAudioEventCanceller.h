#pragma once

namespace tarnwick::Runtime::Audio {

// A token handed along with a play request: whoever holds it can cancel it, and every sound
// started with it is then stopped at the audio manager's next frame step, which also restores it.
// Implementations are engine objects, so that the audio manager holds them through checked
// references.
class IAudioEventCanceller {
public:
    virtual ~IAudioEventCanceller() = default;

    virtual bool Cancelled() const = 0;
    virtual void Cancel() = 0;
    virtual void Restore() = 0;
};

}  // namespace tarnwick::Runtime::Audio
