#include "game/player/PoolParticle.h"

#include "engine/core/SceneObject.h"

namespace game {

void PoolParticle::OnCreate() {
    if (!_particleSystem) _particleSystem = FindComponent<engine::ParticleSystem>();
    if (!_particleSystem) return;
    _stopped.Add(
        _particleSystem->Stopped().Add(StoppedCallback::Of<&PoolParticle::OnStopped>(this)));
}

void PoolParticle::OnDestruction() {
    _stopped.CancelAll();
    PoolItem<PoolParticle>::OnDestruction();
}

void PoolParticle::OnStopped(engine::ParticleSystem& /*system*/) {
    // A particle that no pool took in (made by hand, or its pool gone) just stays where it is.
    if (Pool() != nullptr) ReturnToPool();
}

}  // namespace game
