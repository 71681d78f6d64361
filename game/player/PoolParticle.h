#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SubscriptionScope.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/PoolItem.h"

namespace game {

// A pooled burst that goes back to its pool by itself once its particle system has stopped.
class PoolParticle final : public tarnwick::Runtime::ObjectPooling::PoolItem<PoolParticle> {
public:
    // Authored; left empty, the particle system of the particle's own scene object.
    engine::Ref<engine::ParticleSystem> _particleSystem;

    engine::ParticleSystem* ParticleSystem() const { return _particleSystem.Get(); }

    // Listens to its system for the particle's whole life, so that handing it out again costs
    // no subscription.
    void OnCreate() override;
    void OnDestruction() override;

private:
    using StoppedCallback = engine::Delegate<void(engine::ParticleSystem&)>;
    void OnStopped(engine::ParticleSystem& system);

    engine::SubscriptionScope _stopped;
};

}  // namespace game
