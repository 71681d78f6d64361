#pragma once
#include <memory>

#include "app/tower/HostOptions.h"
#include "engine/core/Runtime.h"

namespace tower {

// Sets up the engine's audio room for the host program and tears it down again.
class AudioHost {
public:
    // Throws std::runtime_error when the recording asked for cannot be started.
    AudioHost(engine::Runtime& runtime, const HostOptions& options);
    ~AudioHost();
    AudioHost(const AudioHost&) = delete;
    AudioHost& operator=(const AudioHost&) = delete;

    // Ends the recording, if there is one: false when it could not be written completely.
    bool FinishRecording();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tower
