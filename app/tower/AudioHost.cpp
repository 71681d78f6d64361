#include "app/tower/AudioHost.h"

namespace tower {

struct AudioHost::Impl {};

AudioHost::AudioHost(engine::Runtime& /*runtime*/, const HostOptions& /*options*/)
    : _impl(std::make_unique<Impl>()) {}

AudioHost::~AudioHost() = default;

}  // namespace tower
