#include "app/tower/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "content/level/LevelScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelRotator.h"

namespace tower {

namespace {

// Where the finger goes down and how far it may travel before it lifts and goes down again.
constexpr float kPointerY = 0.3f;
constexpr float kLeftmost = 0.1f;
constexpr float kRightmost = 0.9f;
// Turns smaller than this are not worth a finger movement.
constexpr float kStill = 0.05f;
// Frames of the fall looked ahead when deciding which gates the body is about to pass.
constexpr int kLookAheadFrames = 3;

float SensitivityOf(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.GetScenes().FindScene(content::kLevelScene);
    if (scene == nullptr) return 1.0f;
    for (engine::SceneObject* root : scene->RootObjects())
        if (auto* rotator = root->GetComponent<game::LevelRotator>()) return rotator->_sensitivity;
    return 1.0f;
}

// Directions (turns from now) where the body would touch a gate that it is passing or about to
// pass and that the plan did not choose.
AngleSet Forbidden(const TowerView& view, const GatePlan& plan, float frameSeconds) {
    float low = view.body.y + view.body.low, high = view.body.y + view.body.high;
    float y = view.body.y, vy = view.body.vy;
    for (int i = 0; i < kLookAheadFrames; ++i) {
        // A rough step is enough here: it only widens the band the body sweeps.
        if (vy < 0.0f) vy += view.gravity * view.fallMultiplier * frameSeconds;
        vy += view.gravity * frameSeconds;
        y += vy * frameSeconds;
        low = std::min(low, y + view.body.low);
        high = std::max(high, y + view.body.high);
    }
    const int chosenGate = plan.choices.empty() ? -1 : plan.choices.front().gate;
    AngleSet out;
    for (std::size_t l = 0; l < view.levels.size(); ++l) {
        const LevelSight& level = view.levels[l];
        if (level.y - level.halfHeight > high || level.y + level.halfHeight < low) continue;
        for (std::size_t g = 0; g < level.gates.size(); ++g) {
            if (static_cast<int>(l) == plan.targetLevel && static_cast<int>(g) == chosenGate)
                continue;
            out = out | view.body.footprint.Turned(-level.gates[g].angle);
        }
    }
    return out;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime, engine::InputSystem& input)
    : _runtime(runtime), _input(input), _previousSource(input.Source()) {
    _source.SetScreenSize(input.ScreenSize().x > 0 ? input.ScreenSize() : _source.ScreenSize());
    _input.SetSource(&_source);
    _limits.turnPerSecond = kMostDragPerFrame *
                            std::fabs(game::LevelRotator::kDegreesPerScreenWidth) /
                            std::max(runtime.FixedFrameTime(), 1e-3f);
    _limits.reaction = runtime.FixedFrameTime();
}

AutoplayBot::~AutoplayBot() {
    _input.SetSource(_previousSource);
}

float AutoplayBot::DegreesPerWidth() const {
    return game::LevelRotator::kDegreesPerScreenWidth * SensitivityOf(_runtime);
}

void AutoplayBot::EndFrame(const engine::TimeState& time) {
    const TowerView view = TowerView::Look(_runtime);
    if (!view.valid) return;
    if (_yawSeen) _seen += AngleSet::Difference(_lastYaw, view.yaw);
    _lastYaw = view.yaw;
    _yawSeen = true;
    if (!view.started) {
        // Like a person, it waits until it has seen the whole tower.
        if (!view.generated) return;
        if (_tapAt < 0.0) _tapAt = time.time + kTapAfter;
        if (!_tapped && time.time >= _tapAt) Tap(time.frameCount);
        return;
    }
    if (!view.body.alive || view.body.finishing) {
        LetGo(time.frameCount);
        return;
    }
    _lowestTop = std::min(_lowestTop, view.body.y + view.body.high);
    const auto pending = static_cast<float>(_asked - _seen);
    _plan = GatePlanner::Choose(view, _lowestTop, pending, _limits);
    const float step = Step(view, pending);
    Drag(time.frameCount, step);
}

void AutoplayBot::Tap(std::int64_t frame) {
    _source.Press(frame + 1, {0.5f, kPointerY});
    _source.Release(frame + 2, {0.5f, kPointerY});
    _tapped = true;
}

float AutoplayBot::Step(const TowerView& view, float pending) const {
    const float most = _limits.turnPerSecond * _runtime.FixedFrameTime();
    const AngleSet free = ~Forbidden(view, _plan, _runtime.FixedFrameTime());
    const float wanted = AngleSet::Difference(pending, _plan.turn);
    if (!free.Contains(pending)) {
        // Already touching a gate it should not: out by the shortest way.
        const auto out = free.NearestTurn(pending);
        return out ? std::clamp(*out, -most, most) : 0.0f;
    }
    const auto run = free.RunAround(pending);
    if (!run) return 0.0f;
    // The target within the free run, the short way round or the long one; else as near as
    // the run allows on the short way.
    for (float way : {wanted, wanted > 0.0f ? wanted - 360.0f : wanted + 360.0f})
        if (way >= run->first && way <= run->second) return std::clamp(way, -most, most);
    const float edge = wanted > 0.0f ? run->second : run->first;
    return std::clamp(edge, -most, most);
}

void AutoplayBot::Drag(std::int64_t frame, float turn) {
    if (std::fabs(turn) < kStill) return;
    const float dx = turn / DegreesPerWidth();
    if (!_held) {
        // Down on the side that leaves the most room for the movement.
        _pointerX = dx > 0.0f ? kLeftmost : kRightmost;
        _source.Press(frame + 1, {_pointerX, kPointerY});
        _held = true;
        return;
    }
    const float x = _pointerX + dx;
    if (x < kLeftmost || x > kRightmost) {
        LetGo(frame);
        return;
    }
    _pointerX = x;
    _source.Move(frame + 1, {_pointerX, kPointerY});
    _asked += turn;
}

void AutoplayBot::LetGo(std::int64_t frame) {
    if (!_held) return;
    _source.Release(frame + 1, {_pointerX, kPointerY});
    _held = false;
}

}  // namespace tower
