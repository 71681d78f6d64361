#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Sink.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/services/Random.h"

namespace engine {

// A value picked uniformly between two bounds for every new particle (equal bounds: a constant).
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr RandomRange() = default;
    constexpr RandomRange(float constant) : min(constant), max(constant) {}
    constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleSpace { Local, World };
enum class ParticleStopMode { KeepParticles, ClearParticles };

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();
};

// Billboard particles simulated on the CPU in the frame step. A system plays for `duration`
// seconds (again and again when looping), emits by rate and bursts, and moves its particles
// by their speed and gravity. Playing or stopping with children reaches every particle system
// below it. When a system has stopped emitting and its last particle (and the last of the
// children it was played with) has died, it reports that it stopped, once.
class ParticleSystem final : public Component {
public:
    struct MainSettings {
        float duration = 1.0f;
        bool loop = false;
        RandomRange startLifetime{1.0f};
        RandomRange startSpeed{2.0f};
        RandomRange startSize{0.2f};
        Color startColor = Color::White();
        float gravityScale = 0.0f;
        int maxParticles = 200;
        ParticleSpace space = ParticleSpace::World;
        bool playOnActivate = true;
    };
    struct EmissionSettings {
        float ratePerSecond = 0.0f;
        std::vector<ParticleBurst> bursts;
    };
    // Cone and hemisphere open along the object's up (+y) axis.
    struct ShapeSettings {
        ParticleShape shape = ParticleShape::Sphere;
        float radius = 0.1f;
        float angle = 25.0f;
    };
    // Colour and size over a particle's life blend linearly from start to end; the colour
    // multiplies the particle's own.
    struct LifetimeFade {
        bool colorEnabled = false;
        Color startColor = Color::White();
        Color endColor = Color::White();
        bool sizeEnabled = false;
        float startSize = 1.0f;
        float endSize = 1.0f;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainSettings main;
    EmissionSettings emission;
    ShapeSettings shape;
    LifetimeFade lifetimeFade;

    // Null draws with the shared default particle material.
    Material* GetMaterial() const { return _material.Get(); }
    void SetMaterial(Material* material) { _material = Ref<Material>(material); }
    const Material& DrawMaterial() const;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopMode behavior = ParticleStopMode::KeepParticles);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not (capped by maxParticles).
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && !_stopping; }
    // Playing, or particles left (in the children too when asked).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    // Seconds into the current cycle.
    float Time() const { return _time; }
    void SetRandomSeed(std::int32_t seed) { _random = Random(seed); }

    // Code subscribers first, then the authored callbacks.
    Sink<ParticleSystem&> Stopped() { return _stopped.Subscribers(); }
    Signal<ParticleSystem> onStopped;

    // How a particle draws now: world position, size and colour over its life.
    Vector3 WorldPosition(const Particle& p) const;
    float DrawSize(const Particle& p) const;
    Color DrawColor(const Particle& p) const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame(float stepSeconds) override;

private:
    void Simulate(float dt);
    void EmitOne();
    void EmitDue(float from, float to);
    void CheckStopped();
    // Playing, particles left, or the stopped report still due.
    bool HasWork() const { return _playing || !_particles.empty() || !_reported; }
    // Idle systems leave the frame step; Play, Emit and enabling bring them back.
    void FollowWork() { SetStepEnabled(StepKind::Frame, HasWork()); }
    float Pick(const RandomRange& range);
    Vector3 RandomDirection();
    void CollectChildren();

    Ref<Material> _material;
    std::vector<Particle> _particles;
    std::vector<Ref<ParticleSystem>> _children;
    std::vector<ParticleSystem*> _scratch;
    Random _random;
    float _time = 0.0f;
    float _rateCarry = 0.0f;
    bool _playing = false;
    bool _stopping = false;
    bool _reported = true;
    int _registrySlot = -1;
    Signal<ParticleSystem, ParticleSystem&> _stopped;
};

}  // namespace engine
