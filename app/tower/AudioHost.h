#pragma once
#include <memory>

#include "app/tower/HostOptions.h"
#include "engine/core/Runtime.h"

namespace tower {

// Sets up the engine's audio room for the host program and tears it down again.
class AudioHost {
public:
    AudioHost(engine::Runtime& runtime, const HostOptions& options);
    ~AudioHost();
    AudioHost(const AudioHost&) = delete;
    AudioHost& operator=(const AudioHost&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tower
