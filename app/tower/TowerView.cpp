#include "app/tower/TowerView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/level/LevelScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/LevelRotator.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"
#include "game/player/Player.h"
#include "game/player/PlayerModelControllerBase.h"
#include "game/player/PlayerModelSelector.h"

namespace tower {

namespace {

float DirectionOf(const engine::Vector3& v) {
    return AngleSet::Wrap(glm::degrees(std::atan2(-v.z, v.x)));
}

const engine::BoxCollider* HitboxBox(const game::PlatformBase& element) {
    if (!element._hitbox || !element._hitbox->collider) return nullptr;
    const auto* box = dynamic_cast<const engine::BoxCollider*>(element._hitbox->collider.Get());
    return box != nullptr && box->Enabled() ? box : nullptr;
}

// How far either way from a gate's middle a ball of `radius` at distance `r` from the axis still
// touches the gate's box (x from x0 to x1 outward, z within ±h), as the box's hull of directions.
// Negative when it never does.
float TouchHalfAngle(float r, float radius, float x0, float x1, float h) {
    if (r <= 1e-4f) return -1.0f;
    const float inner = x0 - radius, outer = x1 + radius, side = h + radius;
    if (inner > r) return -1.0f;
    const float widest = std::min(std::acos(std::clamp(inner / r, -1.0f, 1.0f)),
                                  std::asin(std::min(1.0f, side / r)));
    const float nearest = outer >= r ? 0.0f : std::acos(std::clamp(outer / r, -1.0f, 1.0f));
    if (nearest > widest) return -1.0f;
    return glm::degrees(widest);
}

struct Level {
    engine::SceneObject* generator = nullptr;
    game::LevelRotator* rotator = nullptr;
    game::Player* player = nullptr;
};

Level FindLevel(engine::Runtime& runtime) {
    Level level;
    engine::Scene* scene = runtime.GetScenes().GetSceneByName(content::kLevelScene);
    if (scene == nullptr) return level;
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (auto* rotator = root->GetComponent<game::LevelRotator>()) {
            level.generator = root;
            level.rotator = rotator;
        }
        if (auto* player = root->GetComponent<game::Player>()) level.player = player;
    }
    return level;
}

void LookAtBody(const game::Player& player, const engine::BoxCollider* gateBox, BodySight& body) {
    game::PlayerModelControllerBase* model = player.ModelController();
    if (model == nullptr) return;
    const engine::Rigidbody& rigidbody = model->Rigidbody();
    body.y = rigidbody.GetTransform().Position().y;
    body.vy = rigidbody.Velocity().y;
    body.count = model->Count();
    body.maxCount = model->_maxCount;
    body.alive = !player.Dead();
    body.finishing = player.Finishing();
    std::vector<engine::SphereCollider*> spheres;
    player.Owner().GetComponentsInChildren(spheres, false);
    body.low = 0.0f;
    body.high = 0.0f;
    bool any = false;
    for (const engine::SphereCollider* sphere : spheres) {
        if (!sphere->IsActiveAndEnabled()) continue;
        const engine::Transform& t = sphere->GetTransform();
        const engine::Vector3 centre = t.TransformPoint(sphere->Center());
        const engine::Vector3 scale = t.LossyScale();
        const float radius = sphere->Radius() *
                             std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const float low = centre.y - radius - body.y, high = centre.y + radius - body.y;
        body.low = any ? std::min(body.low, low) : low;
        body.high = any ? std::max(body.high, high) : high;
        any = true;
        if (gateBox == nullptr) continue;
        const float r = std::hypot(centre.x, centre.z);
        const float half = TouchHalfAngle(r, radius, gateBox->Center().x - gateBox->Size().x * 0.5f,
                                          gateBox->Center().x + gateBox->Size().x * 0.5f,
                                          gateBox->Size().z * 0.5f);
        if (half < 0.0f) continue;
        const float direction = DirectionOf(centre);
        body.footprint.AddArc(direction - half, direction + half);
    }
}

void LookAtTower(engine::SceneObject& root, TowerView& view, const engine::BoxCollider*& gateBox) {
    std::map<int, LevelSight> byHeight;
    for (const game::Multiplier* gate : root.GetComponentsInChildren<game::Multiplier>()) {
        const engine::BoxCollider* box = HitboxBox(*gate);
        if (box == nullptr) continue;
        if (gateBox == nullptr) gateBox = box;
        const engine::Transform& t = gate->GetTransform();
        const float y = t.TransformPoint(box->Center()).y;
        LevelSight& level = byHeight[static_cast<int>(std::lround(y * 10.0f))];
        level.y = y;
        level.halfHeight = box->Size().y * 0.5f;
        level.gates.push_back({gate, DirectionOf(t.Right()), gate->Action(), gate->Number()});
    }
    for (auto it = byHeight.rbegin(); it != byHeight.rend(); ++it)
        view.levels.push_back(it->second);
}

void LookAtRings(engine::SceneObject& generator, TowerView& view) {
    for (const game::Platform* ring : generator.GetComponentsInChildren<game::Platform>()) {
        const engine::BoxCollider* box = HitboxBox(*ring);
        if (box == nullptr || ring->HasModifier<game::StartPlatform>()) continue;
        const float y = ring->GetTransform().TransformPoint(box->Center()).y;
        view.rings.push_back(
            {y, box->Size().y * 0.5f, ring->Number(), ring->HasModifier<game::FinishPlatform>()});
    }
    std::sort(view.rings.begin(), view.rings.end(),
              [](const RingSight& a, const RingSight& b) { return a.y > b.y; });
}

}  // namespace

TowerView TowerView::Look(engine::Runtime& runtime) {
    TowerView view;
    const Level level = FindLevel(runtime);
    if (level.rotator == nullptr || level.player == nullptr || !level.rotator->_target ||
        level.player->ModelController() == nullptr)
        return view;
    view.valid = true;
    view.started = level.rotator->controlsAllowed();
    view.yaw = DirectionOf(level.rotator->_target->GetTransform().Right());
    const engine::BoxCollider* gateBox = nullptr;
    LookAtTower(*level.rotator->_target, view, gateBox);
    LookAtRings(*level.generator, view);
    LookAtBody(*level.player, gateBox, view.body);
    const game::Player& player = *level.player;
    view.gravity = engine::Physics::Gravity().y;
    view.fallMultiplier = player._fallMultiplier;
    view.physicsStep = runtime.Time().fixedDeltaTime;
    const float mass = player.ModelController()->Rigidbody().Mass();
    view.bounceSpeed = mass > 0.0f ? player._jumpForce * view.physicsStep / mass : 0.0f;
    return view;
}

}  // namespace tower
