/*
 * Records where each body rests, then switches the pieces between waiting hidden and flying, with
 * _out telling which. Burst throws them and starts a timer; Return, called by that timer or
 * directly, puts them back.
 */
#include "game/platforms/ShardSet.h"

#include "engine/core/SceneObject.h"
#include "framework/utilities/TimedEvent.h"
#include "game/platforms/Layers.h"

namespace game {

// Rest places are read before anything moves the pieces, since PutAway restores them from this
// list.
ShardSet::ShardSet(Parts& parts) : _parts(parts) {
    parts.ForEachRigidbody([this](engine::Rigidbody& body) {
        const engine::Transform& t = body.GetTransform();
        _rest.push_back({body, t.LocalPosition(), t.LocalRotation()});
    });
    Layers::JoinDebris(parts);
    PutAway();
}

void ShardSet::Burst(const engine::Vector3& centre, float force, float upwardsModifier,
                     float lifetime) {
    if (_out) Return();
    Parts* parts = _parts.Get();
    if (parts == nullptr) return;
    // Applied just before the shards appear, so they do not collide with each other from the first
    // step.
    Layers::Apply();
    parts->Owner().SetActive(true);
    parts->SetActive(true);
    parts->ForEachRigidbody([&](engine::Rigidbody& body) {
        body.PushFromBlast(force, centre, force, upwardsModifier);
    });
    _out = true;
    // A stale timer recognises itself by this number: if burst 1 is returned early and burst 2
    // starts, the first timer holds 1, finds 2 and does nothing.
    const unsigned burst = ++_bursts;
    // Requires that a shared_ptr already owns the set.
    std::shared_ptr<ShardSet> self = shared_from_this();
    tarnwick::Runtime::Utilities::TimedEvent::Start(
        lifetime,
        [self, burst] {
            if (self->_bursts == burst) self->Return();
        },
        nullptr);
}

void ShardSet::Return() {
    if (!_out) return;
    _out = false;
    PutAway();
}

void ShardSet::PutAway() {
    Parts* parts = _parts.Get();
    if (parts == nullptr) return;
    parts->Owner().SetActive(false);
    parts->SetActive(false);
    for (const Rest& rest : _rest) {
        engine::Rigidbody* body = rest.body.Get();
        if (body == nullptr) continue;
        // Speeds are cleared so that the next burst does not add to leftover motion.
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
        body->GetTransform().SetLocalPositionAndRotation(rest.position, rest.rotation);
    }
}

}  // namespace game
