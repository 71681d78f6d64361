/*
 * Runs one particle emitter on the CPU and reports when it has finished. Each frame step adds the
 * particles due from rate and bursts, then ages and moves the living ones, then checks whether the
 * stopped report is due. Three flags carry the state: playing, stopping (emission over, particles
 * still fading out) and reported. Whatever changes them or adds particles re-evaluates whether the
 * frame step is needed, so an idle system costs nothing per frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
// Keeps the cycle loop in Simulate finite when the duration is zero or negative.
constexpr float kMinDuration = 0.01f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

float Progress(const Particle& p) {
    return p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

ParticleSystem::ParticleSystem() : _random(ObjectId()) {}

ParticleSystem::~ParticleSystem() {
    RenderRegistry::Get().particleSystems.Remove(&_registrySlot);
}

const Material& ParticleSystem::DrawMaterial() const {
    if (const Material* m = _material.Get()) return *m;
    // Built on first use and never deleted, so the returned reference stays valid for every system
    // that shares it.
    static const Material* fallback = [] {
        auto* m = new Material(Shader::Particles());
        m->SetName("default particles");
        return m;
    }();
    return *fallback;
}

// The children outlive this call as Refs because CheckStopped asks about them frames later, when
// some may be gone; the raw pointers in _scratch serve only the loop that follows.
void ParticleSystem::CollectChildren() {
    _scratch.clear();
    Owner().FindComponentsInSubtree(_scratch, false);
    _children.clear();
    for (ParticleSystem* s : _scratch)
        if (s != this) _children.emplace_back(s);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren)
        CollectChildren();
    else
        _children.clear();
    for (const auto& child : _children)
        if (ParticleSystem* c = child.Get()) c->Play(false);
    // A system already emitting keeps its cycle, though its children were still played above. One
    // that is fading out restarts at time 0 and keeps its living particles.
    if (_playing && !_stopping) return;
    _playing = true;
    _stopping = false;
    _reported = false;
    _time = 0.0f;
    _rateCarry = 0.0f;
    FollowWork();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopMode behavior) {
    if (withChildren) {
        _scratch.clear();
        Owner().FindComponentsInSubtree(_scratch, false);
        for (ParticleSystem* s : _scratch)
            if (s != this) s->Stop(false, behavior);
    }
    // _playing stays true until CheckStopped sees the last particle gone, so the report comes from
    // a later frame step, even when the particles are cleared here.
    if (_playing) _stopping = true;
    if (behavior == ParticleStopMode::ClearParticles) _particles.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    _particles.clear();
    if (!withChildren) return;
    _scratch.clear();
    Owner().FindComponentsInSubtree(_scratch, false);
    for (ParticleSystem* s : _scratch)
        if (s != this) s->_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    FollowWork();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty()) return true;
    if (!withChildren) return false;
    for (const auto& child : _children)
        if (const ParticleSystem* c = child.Get(); c != nullptr && c->IsAlive(false)) return true;
    return false;
}

float ParticleSystem::Pick(const RandomRange& range) {
    // Equal bounds use up no random number.
    if (range.min == range.max) return range.min;
    return range.min + (range.max - range.min) * static_cast<float>(_random.NextDouble());
}

// Uniform over the unit sphere: equal height bands of a sphere have equal area, so the height is
// drawn evenly and the circle radius follows from it. A height of 0.6 gives radius 0.8.
Vector3 ParticleSystem::RandomDirection() {
    const float z = static_cast<float>(_random.NextDouble()) * 2.0f - 1.0f;
    const float a = static_cast<float>(_random.NextDouble()) * 360.0f * kDegrees;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
    Vector3 dir = RandomDirection();
    Vector3 pos(0.0f);
    switch (shape.shape) {
        case ParticleShape::Sphere:
            pos = dir * shape.radius * static_cast<float>(_random.NextDouble());
            break;
        case ParticleShape::Hemisphere:
            dir.y = std::abs(dir.y);
            pos = dir * shape.radius * static_cast<float>(_random.NextDouble());
            break;
        case ParticleShape::Cone: {
            const float cosMax = std::cos(std::clamp(shape.angle, 0.0f, 90.0f) * kDegrees);
            // An even draw of the cosine spreads directions evenly over the cone's cap; an even
            // draw of the angle would crowd them around the axis.
            const float c = cosMax + (1.0f - cosMax) * static_cast<float>(_random.NextDouble());
            const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
            const float phi = static_cast<float>(_random.NextDouble()) * 360.0f * kDegrees;
            dir = {s * std::cos(phi), c, s * std::sin(phi)};
            // The square root spreads start points evenly over the disc: a draw of 0.25 lands at
            // half the radius. Sharing phi with the direction makes particles flare outward.
            const float rr = shape.radius * std::sqrt(static_cast<float>(_random.NextDouble()));
            pos = {rr * std::cos(phi), 0.0f, rr * std::sin(phi)};
            break;
        }
    }
    Particle& p = _particles.emplace_back();
    p.lifetime = std::max(Pick(main.startLifetime), 1e-4f);
    p.size = Pick(main.startSize);
    p.color = main.startColor;
    const Vector3 velocity = dir * Pick(main.startSpeed);
    if (main.space == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.LocalToWorldPoint(pos);
        // Rotation only, so the object's scale does not change the speed.
        p.velocity = t.Rotation() * velocity;
    } else {
        p.position = pos;
        p.velocity = velocity;
    }
}

void ParticleSystem::EmitDue(float from, float to) {
    // Carries the fraction between steps: at 10 per second and 0.016 s steps, 0.16 accrues each
    // time, and the seventh step emits one and keeps 0.12.
    _rateCarry += emission.ratePerSecond * (to - from);
    const int byRate = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(byRate);
    for (int i = 0; i < byRate; ++i) EmitOne();
    for (const ParticleBurst& b : emission.bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            const float t = b.time + b.interval * static_cast<float>(c);
            // Half-open, so a burst on the border of two steps fires once.
            if (t >= from && t < to) Emit(b.count);
        }
}

void ParticleSystem::Simulate(float dt) {
    if (_playing && !_stopping) {
        const float duration = std::max(main.duration, kMinDuration);
        float from = _time;
        _time += dt;
        // A step may cross the end of a cycle: with duration 1, time 0.9 and dt 0.3, it emits for
        // 0.9 to 1, then for 0 to 0.2.
        while (_time >= duration) {
            EmitDue(from, duration);
            if (!main.loop) {
                _time = duration;
                _stopping = true;
                break;
            }
            _time -= duration;
            from = 0.0f;
        }
        if (!_stopping) EmitDue(from, _time);
    }
    const Vector3 gravity(0.0f, kGravity * main.gravityScale * dt, 0.0f);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so order is not kept; i stays put because the moved
            // particle still needs its update.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::CheckStopped() {
    if (_playing && _stopping && _particles.empty()) _playing = false;
    if (_playing || _reported || !_particles.empty() || IsAlive(true)) return;
    // Set before the callbacks, so a subscriber that calls Play can clear it again and get a new
    // report later.
    _reported = true;
    _stopped.Invoke(*this);
    onStopped.Invoke();
}

void ParticleSystem::OnFrame(float stepSeconds) {
    if (HasWork()) {
        Simulate(stepSeconds);
        CheckStopped();
    }
    FollowWork();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.space == ParticleSpace::World) return p.position;
    return GetTransform().LocalToWorldPoint(p.position);
}

float ParticleSystem::DrawSize(const Particle& p) const {
    if (!lifetimeFade.sizeEnabled) return p.size;
    const float t = Progress(p);
    return p.size * (lifetimeFade.startSize + (lifetimeFade.endSize - lifetimeFade.startSize) * t);
}

Color ParticleSystem::DrawColor(const Particle& p) const {
    if (!lifetimeFade.colorEnabled) return p.color;
    const Color k = Lerp(lifetimeFade.startColor, lifetimeFade.endColor, Progress(p));
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

void ParticleSystem::OnActivate() {
    RenderRegistry::Get().particleSystems.Add(this, &_registrySlot);
    // A negative maximum would turn into a huge size without the clamp.
    _particles.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles)));
    if (main.playOnActivate) Play(false);
    FollowWork();
}

void ParticleSystem::OnDeactivate() {
    RenderRegistry::Get().particleSystems.Remove(&_registrySlot);
    _particles.clear();
    _playing = false;
    _stopping = false;
    // Deactivating drops any pending report, which also lets FollowWork switch the step off.
    _reported = true;
    FollowWork();
}

}  // namespace engine
