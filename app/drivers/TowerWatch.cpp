#include "app/drivers/TowerWatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "app/drivers/PlayedLevel.h"
#include "content/shared/LevelValues.h"
#include "engine/physics/Physics.h"
#include "game/level/LevelRotator.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"
#include "game/player/Player.h"
#include "game/player/PlayerModelControllerBase.h"

namespace tower {

namespace {

constexpr int kTouchSteps = 4 * 180;

float DirectionOf(const engine::Vector3& v) {
    return AngleSet::Wrap(glm::degrees(std::atan2(-v.z, v.x)));
}

const engine::BoxCollider* EnabledBox(const engine::Ref<engine::BoxCollider>& box) {
    const engine::BoxCollider* b = box.Get();
    return b != nullptr && b->Enabled() ? b : nullptr;
}

engine::Ref<engine::BoxCollider> HitboxBox(const game::PlatformBase& element) {
    if (!element._hitbox || !element._hitbox->collider) return {};
    return engine::Ref<engine::BoxCollider>(
        dynamic_cast<engine::BoxCollider*>(element._hitbox->collider.Get()));
}

// The directions of the quarter-degree grid on which touching is tried, as cosine and sine.
struct TouchGrid {
    std::array<float, kTouchSteps + 1> cos{};
    std::array<float, kTouchSteps + 1> sin{};
    // The cosines never rise along the grid, which lets a search skip the directions where a
    // ball is too far inward to touch.
    bool falling = true;

    TouchGrid() {
        for (int step = 0; step <= kTouchSteps; ++step) {
            const float a = glm::radians(0.25f * static_cast<float>(step));
            cos[static_cast<std::size_t>(step)] = std::cos(a);
            sin[static_cast<std::size_t>(step)] = std::sin(a);
            if (step > 0 &&
                cos[static_cast<std::size_t>(step)] > cos[static_cast<std::size_t>(step - 1)])
                falling = false;
        }
    }
};

const TouchGrid& Grid() {
    static const TouchGrid grid;
    return grid;
}

// How far either way from a gate's middle a ball of `radius` at distance `r` from the axis still
// touches the gate's box (x from x0 to x1 outward, z within ±h), seen from above: the widest
// direction that touches, in degrees, on a quarter-degree grid. Negative when none does.
float WidestTouch(float r, float radius, float x0, float x1, float h) {
    const TouchGrid& grid = Grid();
    int top = kTouchSteps;
    // Where the ball is inward of the box by clearly more than its radius it cannot touch: the
    // search starts at the last direction short of that (the margin covers rounding).
    const float inward = x0 - radius - 1e-3f * (1.0f + std::fabs(x0) + radius);
    if (grid.falling && r >= 0.0f) {
        int low = 0, high = kTouchSteps;
        if (r * grid.cos[0] < inward) return -1.0f;
        // The last step at which r·cos is not below `inward`.
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (r * grid.cos[static_cast<std::size_t>(mid)] < inward)
                high = mid - 1;
            else
                low = mid;
        }
        top = low;
    }
    for (int step = top; step >= 0; --step) {
        const auto i = static_cast<std::size_t>(step);
        const float x = r * grid.cos[i], z = r * grid.sin[i];
        const float dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0.0f);
        const float dz = std::max(0.0f, std::fabs(z) - h);
        if (dx * dx + dz * dz <= radius * radius) return 0.25f * static_cast<float>(step);
    }
    return -1.0f;
}

}  // namespace

void TowerWatch::Forget() {
    _scene = {};
    _rotator = {};
    _player = {};
    _generator = {};
    _towerFound = false;
    _gates.clear();
    _rings.clear();
    _balls.clear();
    _ballsModel = {};
    _touch.clear();
}

bool TowerWatch::FindLevel(engine::Runtime& runtime) {
    engine::Scene* scene = PlayedLevel::Find(runtime);
    if (scene == nullptr) {
        Forget();
        return false;
    }
    // The same level as last frame, its objects alive: nothing to look for.
    if (_scene.Is(scene) && _rotator && _player && _generator)
        return _rotator->_target && _player->ModelController() != nullptr;
    game::LevelRotator* rotator = nullptr;
    engine::SceneObject* generator = nullptr;
    game::Player* player = nullptr;
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (auto* r = root->FindComponent<game::LevelRotator>()) {
            generator = root;
            rotator = r;
        }
        if (auto* p = root->FindComponent<game::Player>()) player = p;
    }
    // A new level (or the same one loaded again) brings new objects: the tower is found afresh.
    if (!_rotator.Is(rotator) || !_player.Is(player) || !_generator.Is(generator)) {
        Forget();
        _rotator = engine::Ref<game::LevelRotator>(rotator);
        _player = engine::Ref<game::Player>(player);
        _generator = engine::Ref<engine::SceneObject>(generator);
    }
    _scene = engine::Ref<engine::Scene>(scene);
    return rotator != nullptr && player != nullptr && rotator->_target &&
           player->ModelController() != nullptr;
}

void TowerWatch::FindTower() {
    _gates.clear();
    _rings.clear();
    for (game::Multiplier* gate : _rotator->_target->FindComponentsInSubtree<game::Multiplier>())
        _gates.push_back({engine::Ref<game::Multiplier>(gate), HitboxBox(*gate)});
    _startCount = 0;
    for (game::Platform* ring : _generator->FindComponentsInSubtree<game::Platform>()) {
        game::StartPlatform* start = nullptr;
        if (ring->TryGetModifier<game::StartPlatform>(start)) {
            _startCount = start->_startCount;
            continue;
        }
        _rings.push_back({engine::Ref<game::Platform>(ring), HitboxBox(*ring),
                          ring->HasModifier<game::FinishPlatform>()});
    }
}

const engine::BoxCollider* TowerWatch::LookAtTower() {
    // Gates grouped by height as they come, then the groups put highest first. The groups of
    // earlier frames stay in `_levels` for their capacity.
    _heights.clear();
    const engine::BoxCollider* first = nullptr;
    for (const GateEntry& entry : _gates) {
        const engine::BoxCollider* box = EnabledBox(entry.box);
        const game::Multiplier* gate = entry.gate.Get();
        if (box == nullptr || gate == nullptr) continue;
        if (first == nullptr) first = box;
        const engine::Transform& t = gate->GetTransform();
        const float y = t.LocalToWorldPoint(box->Center()).y;
        const int key = static_cast<int>(std::lround(y * 10.0f));
        const auto at = std::find(_heights.begin(), _heights.end(), key);
        const auto index = static_cast<std::size_t>(at - _heights.begin());
        if (at == _heights.end()) {
            _heights.push_back(key);
            if (_levels.size() < _heights.size()) _levels.emplace_back();
            _levels[index].gates.clear();
        }
        LevelSight& level = _levels[index];
        level.y = y;
        level.halfHeight = box->Size().y * 0.5f;
        level.gates.push_back({gate, DirectionOf(t.Right()), gate->Action(), gate->Number()});
    }
    _order.resize(_heights.size());
    std::iota(_order.begin(), _order.end(), std::size_t{0});
    std::sort(_order.begin(), _order.end(),
              [this](std::size_t a, std::size_t b) { return _heights[a] > _heights[b]; });
    _view.levels.resize(_order.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _view.levels[i] = _levels[_order[i]];
    return first;
}

void TowerWatch::LookAtRings() {
    _view.rings.clear();
    for (const RingEntry& entry : _rings) {
        const engine::BoxCollider* box = EnabledBox(entry.box);
        const game::Platform* ring = entry.ring.Get();
        if (box == nullptr || ring == nullptr) continue;
        const float y = ring->GetTransform().LocalToWorldPoint(box->Center()).y;
        _view.rings.push_back({y, box->Size().y * 0.5f, ring->Number(), entry.finish});
    }
    std::sort(_view.rings.begin(), _view.rings.end(),
              [](const RingSight& a, const RingSight& b) { return a.y > b.y; });
}

float TowerWatch::TouchAngle(const engine::BoxCollider& box, float r, float radius) {
    // Worked out for the frame's first ball of a size and distance: the crowd's balls share a
    // few.
    const long kr = std::lround(r * 500.0f), kradius = std::lround(radius * 500.0f);
    for (const Touch& known : _touch)
        if (known.r == kr && known.radius == kradius) return known.half;
    const float x0 = box.Center().x - box.Size().x * 0.5f;
    const float x1 = box.Center().x + box.Size().x * 0.5f;
    const float half = WidestTouch(r, radius, x0, x1, box.Size().z * 0.5f);
    _touch.push_back({kr, kradius, half});
    return half;
}

void TowerWatch::LookAtBody(const engine::BoxCollider* gateBox) {
    const game::Player& player = *_player;
    BodySight& body = _view.body;
    game::PlayerModelControllerBase* model = player.ModelController();
    if (model == nullptr) return;
    const engine::Rigidbody& rigidbody = model->Rigidbody();
    body.y = rigidbody.GetTransform().Position().y;
    body.vy = rigidbody.Velocity().y;
    body.count = model->Count();
    body.maxCount = model->_maxCount;
    body.alive = !player.Dead();
    body.finishing = player.Finishing();
    FindBalls(player, body.count);
    // Where each ball in play is, seen from above; the heights of the lowest and highest.
    _shape.clear();
    bool any = false;
    for (const engine::Ref<engine::SphereCollider>& ball : _balls) {
        const engine::SphereCollider* sphere = ball.Get();
        if (sphere == nullptr || !sphere->IsLive()) continue;
        const engine::Transform& t = sphere->GetTransform();
        const engine::Vector3 centre = t.LocalToWorldPoint(sphere->Center());
        const engine::Vector3 scale = t.WorldScale();
        const float radius = sphere->Radius() *
                             std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const float low = centre.y - radius - body.y, high = centre.y + radius - body.y;
        body.low = any ? std::min(body.low, low) : low;
        body.high = any ? std::max(body.high, high) : high;
        any = true;
        _shape.push_back({centre.x, centre.z, radius});
    }
    // The crowd often keeps its shape from one frame to the next while it falls: its footprint
    // is then the last one.
    const bool sameBox = gateBox != nullptr && _footprintBox &&
                         gateBox->Center() == _footprintCenter && gateBox->Size() == _footprintSize;
    if (sameBox && _shape == _footprintShape) {
        body.footprint = _footprint;
        return;
    }
    _touch.clear();
    if (gateBox != nullptr) {
        for (const Ball& ball : _shape) {
            const float half = TouchAngle(*gateBox, std::hypot(ball.x, ball.z), ball.radius);
            if (half < 0.0f) continue;
            const float direction = DirectionOf({ball.x, 0.0f, ball.z});
            body.footprint.AddArc(direction - half, direction + half);
        }
    }
    _footprintBox = gateBox != nullptr;
    if (gateBox != nullptr) {
        _footprintCenter = gateBox->Center();
        _footprintSize = gateBox->Size();
    }
    _footprintShape.swap(_shape);
    _footprint = body.footprint;
}

void TowerWatch::FindBalls(const game::Player& player, std::int32_t count) {
    // The crowd takes its balls from a pool under the player, and it takes or gives some only
    // when the count changes: the balls are looked for then, and in between only whether each is
    // in play is read.
    const game::PlayerModelControllerBase* model = player.ModelController();
    if (_ballsModel.Is(model) && count == _ballsCount) return;
    _ballsModel = engine::Ref<game::PlayerModelControllerBase>(
        const_cast<game::PlayerModelControllerBase*>(model));
    _ballsCount = count;
    _balls.clear();
    std::vector<engine::SphereCollider*> found;
    player.Owner().FindComponentsInSubtree(found, true);
    for (engine::SphereCollider* sphere : found) _balls.emplace_back(sphere);
}

const TowerView& TowerWatch::Look(engine::Runtime& runtime) {
    _view.valid = false;
    _view.generated = false;
    _view.started = false;
    _view.body = {};
    _view.rings.clear();
    _view.yaw = 0.0f;
    _view.startCount = 0;
    _view.gravity = -9.81f;
    _view.fallMultiplier = 0.0f;
    _view.bounceSpeed = 0.0f;
    _view.physicsStep = 0.02f;
    if (!FindLevel(runtime)) {
        _view.levels.clear();
        return _view;
    }
    const game::LevelRotator& rotator = *_rotator;
    _view.valid = true;
    _view.generated = content::LevelValues::Get().levelGenerated->Value();
    _view.started = rotator.controlsAllowed();
    _view.yaw = DirectionOf(rotator._target->GetTransform().Right());
    // A tower still being built is looked at whole every frame; one that stands is found once.
    if (!_towerFound) FindTower();
    _towerFound = _view.generated;
    _view.startCount = _startCount;
    const engine::BoxCollider* gateBox = LookAtTower();
    LookAtRings();
    LookAtBody(gateBox);
    const game::Player& player = *_player;
    _view.gravity = engine::Physics::Gravity().y;
    _view.fallMultiplier = player._fallMultiplier;
    _view.physicsStep = runtime.Time().physicsStepSeconds;
    const float mass = player.ModelController()->Rigidbody().Mass();
    _view.bounceSpeed = mass > 0.0f ? player._jumpForce * _view.physicsStep / mass : 0.0f;
    return _view;
}

}  // namespace tower
