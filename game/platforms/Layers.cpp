/*
 * Moves a ragdoll's pieces to the debris layer and turns off four layer pairs in the current
 * physics world: debris with debris, elements and player, and player with tower.
 */
#include "game/platforms/Layers.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/physics/Ragdoll.h"

namespace game {

void Layers::JoinDebris(const tarnwick::Runtime::Other::Ragdoll& parts) {
    parts.ForEachRigidbody([](engine::Rigidbody& body) {
        body.Owner().SetLayer(kDebris);
        body.SetIsDebris(true);
    });
    // Colliders are walked separately, which also covers one whose object carries no body.
    parts.ForEachCollider([](engine::Collider& collider) { collider.Owner().SetLayer(kDebris); });
}

namespace {

void Apart(int a, int b) {
    // Writes only while the pair still collides, so repeated calls change nothing.
    if (engine::Physics::LayersCollide(a, b)) engine::Physics::SetLayersCollide(a, b, false);
}

}  // namespace

void Layers::Apply() {
    if (engine::PhysicsWorld::Current() == nullptr) return;
    for (int other : {kDebris, kElements, kPlayer}) Apart(kDebris, other);
    Apart(kPlayer, kTower);
}

}  // namespace game
