/*
 * Checks that a PoolParticle goes back to its pool when its particle system stops, and what
 * happens when there is no pool or the particle is destroyed. Each test builds a particle from a
 * template, plays its short burst and runs enough fixed frames for it to end, then looks at the
 * object's active flag and the pool's lists.
 */
#include <gtest/gtest.h>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pool.h"
#include "game/player/PoolParticle.h"

namespace {

using game::PoolParticle;
using ParticlePool = tarnwick::Runtime::ObjectPooling::Pool<PoolParticle>;

// A power of two, so frame times add up exactly: 0.125 seconds is eight frames.
constexpr float kFrame = 1.0f / 64.0f;

void Burst(engine::ParticleSystem& system) {
    // Nothing plays until a test calls Play. Duration and lifetime are eight frames each, so
    // playback is over well within the 30 or 34 frames the tests run.
    system.main.playOnActivate = false;
    system.main.duration = 0.125f;
    system.main.startLifetime = 0.125f;
    system.emission.bursts.push_back({0.0f, 3, 1, 0.01f});
}

// `_particleSystem` is left unset, so the particle has to find the system on its own object.
engine::Template<PoolParticle> Puff() {
    return {"puff", [](engine::SceneObject& root) -> PoolParticle& {
                Burst(root.Attach<engine::ParticleSystem>());
                return root.Attach<PoolParticle>();
            }};
}

// A pool declared after the kit is destroyed before it, so the runtime shuts down once the pool is
// gone.
struct ParticleKit {
    engine::Runtime runtime;
    engine::SceneObject& holder = engine::SceneObject::Create("holder");
    ParticleKit() { runtime.SetFixedFrameTime(kFrame); }
    ~ParticleKit() { runtime.Shutdown(); }
};

TEST(PoolParticle, TakesItsOwnParticleSystemWhenNoneIsAuthored) {
    ParticleKit kit;
    PoolParticle& puff = engine::BuildFrom(Puff());
    EXPECT_EQ(puff.ParticleSystem(), puff.Owner().FindComponent<engine::ParticleSystem>());
}

TEST(PoolParticle, GoesBackToItsPoolOnceItsSystemHasStopped) {
    ParticleKit kit;
    ParticlePool pool(Puff(), &kit.holder.GetTransform(), 200, {}, false);
    PoolParticle& puff = pool.Get(nullptr);
    puff.ParticleSystem()->Play(true);
    // Four frames are half the burst's duration, so the particle must still be out.
    kit.runtime.RunFrames(4);
    EXPECT_TRUE(puff.Owner().ActiveSelf());
    EXPECT_EQ(pool.OutOfPoolItems().size(), 1u);
    kit.runtime.RunFrames(30);  // past the burst and its particles' life
    EXPECT_FALSE(puff.Owner().ActiveSelf());
    ASSERT_EQ(pool.Items().size(), 1u);
    EXPECT_TRUE(pool.Items()[0].Is(&puff));
    EXPECT_TRUE(pool.OutOfPoolItems().empty());

    // Handed out and played again, it comes back again.
    EXPECT_EQ(&pool.Get(nullptr), &puff);
    puff.ParticleSystem()->Play(true);
    kit.runtime.RunFrames(34);
    EXPECT_FALSE(puff.Owner().ActiveSelf());
    // A total of one shows that the second Get reused the particle and built no other.
    EXPECT_EQ(pool.TotalCount(), 1);
}

// An authored system on a child counts, and its stop is what sends the particle back.
TEST(PoolParticle, ListensToTheAuthoredSystem) {
    ParticleKit kit;
    engine::Template<PoolParticle> withChild{
        "puff", [](engine::SceneObject& root) -> PoolParticle& {
            auto& particle = root.Attach<PoolParticle>();
            auto& child = engine::SceneObject::Create("smoke", &root.GetTransform());
            auto& system = child.Attach<engine::ParticleSystem>();
            Burst(system);
            // The root has no system of its own, so the return below can come from the child's
            // stop alone.
            particle._particleSystem = system;
            return particle;
        }};
    ParticlePool pool(withChild, &kit.holder.GetTransform(), 200, {}, false);
    PoolParticle& puff = pool.Get(nullptr);
    EXPECT_EQ(puff.ParticleSystem()->Owner().Name(), "smoke");
    puff.ParticleSystem()->Play(true);
    kit.runtime.RunFrames(34);
    EXPECT_FALSE(puff.Owner().ActiveSelf());
    EXPECT_EQ(pool.Items().size(), 1u);
}

TEST(PoolParticle, OneThatNoPoolTookStaysWhereItIs) {
    ParticleKit kit;
    PoolParticle& puff = engine::BuildFrom(Puff());
    puff.ParticleSystem()->Play(true);
    kit.runtime.RunFrames(34);
    EXPECT_TRUE(puff.Owner().ActiveSelf());
    // The system did end, so the object stays active for want of a pool and not because the burst
    // is still running.
    EXPECT_FALSE(puff.ParticleSystem()->IsAlive());
}

TEST(PoolParticle, ADestroyedParticleLeavesItsPool) {
    ParticleKit kit;
    ParticlePool pool(Puff(), &kit.holder.GetTransform(), 200, {}, false);
    PoolParticle& puff = pool.Get(nullptr);
    // Puff puts the system and the particle on one object, so destroying this takes the particle
    // with it; `puff` must not be used afterwards.
    engine::SceneObject& system = puff.ParticleSystem()->Owner();
    puff.ParticleSystem()->Play(true);
    engine::Destroy(system);
    kit.runtime.RunFrames(34);
    // The total covers particles handed out as well, so zero means the pool dropped it altogether.
    EXPECT_EQ(pool.TotalCount(), 0);
}

}  // namespace
