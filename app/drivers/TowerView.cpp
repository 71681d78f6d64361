#include "app/drivers/TowerView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "app/drivers/PlayedLevel.h"
#include "content/shared/LevelValues.h"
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
// touches the gate's box (x from x0 to x1 outward, z within ±h), seen from above: the widest
// direction that touches, in degrees, on a quarter-degree grid. Negative when none does.
float TouchHalfAngle(float r, float radius, float x0, float x1, float h) {
    float widest = -1.0f;
    for (int step = 0; step <= 4 * 180; ++step) {
        const float degrees = 0.25f * static_cast<float>(step);
        const float a = glm::radians(degrees);
        const float x = r * std::cos(a), z = r * std::sin(a);
        const float dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0.0f);
        const float dz = std::max(0.0f, std::fabs(z) - h);
        if (dx * dx + dz * dz <= radius * radius) widest = degrees;
    }
    return widest;
}

// Balls of a crowd share a few sizes and distances: each is worked out once a look.
class TouchAngles {
public:
    explicit TouchAngles(const engine::BoxCollider& box)
        : _x0(box.Center().x - box.Size().x * 0.5f),
          _x1(box.Center().x + box.Size().x * 0.5f),
          _h(box.Size().z * 0.5f) {}

    float For(float r, float radius) {
        const auto key = std::make_pair(std::lround(r * 500.0f), std::lround(radius * 500.0f));
        auto it = _known.find(key);
        if (it == _known.end())
            it = _known.emplace(key, TouchHalfAngle(r, radius, _x0, _x1, _h)).first;
        return it->second;
    }

private:
    float _x0, _x1, _h;
    std::map<std::pair<long, long>, float> _known;
};

struct Level {
    engine::SceneObject* generator = nullptr;
    game::LevelRotator* rotator = nullptr;
    game::Player* player = nullptr;
};

Level FindLevel(engine::Runtime& runtime) {
    Level level;
    engine::Scene* scene = PlayedLevel::Find(runtime);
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
    player.Owner().GetComponentsInSubtree(spheres, false);
    body.low = 0.0f;
    body.high = 0.0f;
    bool any = false;
    std::optional<TouchAngles> touch;
    if (gateBox != nullptr) touch.emplace(*gateBox);
    for (const engine::SphereCollider* sphere : spheres) {
        if (!sphere->IsActiveAndEnabled()) continue;
        const engine::Transform& t = sphere->GetTransform();
        const engine::Vector3 centre = t.TransformPoint(sphere->Center());
        const engine::Vector3 scale = t.WorldScale();
        const float radius = sphere->Radius() *
                             std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const float low = centre.y - radius - body.y, high = centre.y + radius - body.y;
        body.low = any ? std::min(body.low, low) : low;
        body.high = any ? std::max(body.high, high) : high;
        any = true;
        if (!touch) continue;
        const float half = touch->For(std::hypot(centre.x, centre.z), radius);
        if (half < 0.0f) continue;
        const float direction = DirectionOf(centre);
        body.footprint.AddArc(direction - half, direction + half);
    }
}

void LookAtTower(engine::SceneObject& root, TowerView& view, const engine::BoxCollider*& gateBox) {
    std::map<int, LevelSight> byHeight;
    for (const game::Multiplier* gate : root.GetComponentsInSubtree<game::Multiplier>()) {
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
    for (const game::Platform* ring : generator.GetComponentsInSubtree<game::Platform>()) {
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
    view.generated = content::LevelValues::Get().levelGenerated->Value();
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
