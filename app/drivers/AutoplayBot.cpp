#include "app/drivers/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "app/drivers/PlayedLevel.h"
#include "app/drivers/ScreenButtons.h"
#include "content/ui/UiScene.h"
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
    engine::Scene* scene = PlayedLevel::Find(runtime);
    if (scene == nullptr) return 1.0f;
    for (engine::SceneObject* root : scene->RootObjects())
        if (auto* rotator = root->FindComponent<game::LevelRotator>()) return rotator->_sensitivity;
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

AutoplayBot::AutoplayBot(engine::Runtime& runtime, engine::InputSystem& input, int levels,
                         const PlayerStyle& style)
    : _runtime(runtime),
      _input(input),
      _previousSource(input.Source()),
      _style(style),
      _random(style.seed.value_or(0)),
      _levels(levels) {
    _source.SetScreenSize(input.ScreenSize().x > 0 ? input.ScreenSize() : _source.ScreenSize());
    _input.SetSource(&_source);
    _limits.turnPerSecond = kMostDragPerFrame *
                            std::fabs(game::LevelRotator::kDegreesPerScreenWidth) /
                            std::max(runtime.FixedFrameTime(), 1e-3f);
    _limits.reaction = runtime.FixedFrameTime();
    _limits.lookAhead = style.lookAhead;
    if (style.turnPerSecond > 0.0f)
        _limits.turnPerSecond = std::min(_limits.turnPerSecond, style.turnPerSecond);
    // It plans with the reaction it has on average.
    _limits.reaction = std::max(_limits.reaction, 0.5f * (style.reactionMin + style.reactionMax));
}

float AutoplayBot::Uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(_random.NextDouble());
}

float AutoplayBot::Normal(float spread) {
    // Box and Muller's pair of uniforms, one of the pair used.
    const double u = 1.0 - _random.NextDouble(), v = _random.NextDouble();
    return spread *
           static_cast<float>(std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v));
}

AutoplayBot::~AutoplayBot() {
    _input.SetSource(_previousSource);
}

float AutoplayBot::DegreesPerWidth() const {
    return game::LevelRotator::kDegreesPerScreenWidth * SensitivityOf(_runtime);
}

void AutoplayBot::NoticeNewLevel(std::int64_t frame) {
    engine::Scene* level = PlayedLevel::Find(_runtime);
    if (level == nullptr || _level.Is(level)) return;
    _level = engine::Ref<engine::Scene>(level);
    _play = {};
    _choice = {};
    LetGo(frame);
}

bool AutoplayBot::HandlePanel(const engine::TimeState& time) {
    for (const char* name : {content::UiNames::kNextButton, content::UiNames::kRetryButton}) {
        const auto at = ScreenButtons::Shown(_runtime, name);
        if (!at) continue;
        if (_panelButton != name) {
            _panelButton = name;
            _pressAt = time.time + kPressAfter;
            _pressed = false;
        }
        const bool last = _levels > 0 && _presses >= _levels - 1;
        if (!_pressed && !last && time.time >= _pressAt) {
            LetGo(time.frameNumber);
            Tap(time.frameNumber, *at);
            _pressed = true;
            ++_presses;
        }
        return true;
    }
    _panelButton.clear();
    return false;
}

void AutoplayBot::EndFrame(const engine::TimeState& time) {
    // Paused play (the settings open, the window out of focus) stops the bot as it stops the
    // game: it lets go and waits, its timers standing with the game's clock.
    if (time.clockRate == 0.0f) {
        LetGo(time.frameNumber);
        return;
    }
    if (HandlePanel(time)) return;
    NoticeNewLevel(time.frameNumber);
    const TowerView& view = _watch.Look(_runtime);
    if (!view.valid) return;
    if (_play.yawSeen) _play.seen += AngleSet::Difference(_play.lastYaw, view.yaw);
    _play.lastYaw = view.yaw;
    _play.yawSeen = true;
    if (!view.started) {
        // Like a person, it waits until it has seen the whole tower.
        if (!view.generated) return;
        _play.countBefore = view.body.count;
        if (_play.tapAt < 0.0)
            _play.tapAt =
                time.time + kTapAfter + (_style.seed ? Uniform(0.0f, _style.tapLater) : 0.0f);
        if (!_play.tapped && time.time >= _play.tapAt) TapStart(time.frameNumber);
        return;
    }
    if (!view.body.alive || view.body.finishing) {
        LetGo(time.frameNumber);
        return;
    }
    // The first count the start platform gives, before any gate: the proof starts from it.
    if (!_play.proof && view.body.count != _play.countBefore)
        _play.proof = GatePlanner::ProvePath(view, view.body.count);
    _play.lowestTop = std::min(_play.lowestTop, view.body.y + view.body.high);
    const auto pending = static_cast<float>(_play.asked - _play.seen);
    _play.plan = GatePlanner::Choose(view, _play.lowestTop, pending, _limits);
    const float step = _style.casual ? CasualStep(view, pending, time.time) : Step(view, pending);
    Drag(time.frameNumber, step);
}

void AutoplayBot::TapStart(std::int64_t frame) {
    if (!ScreenButtons::HasInterface(_runtime)) {
        Tap(frame, {0.5f, kPointerY});
        _play.tapped = true;
        return;
    }
    // The start screen's tap area; until it shows there is nothing to tap.
    if (const auto at = ScreenButtons::Shown(_runtime, content::UiNames::kStartScreen)) {
        Tap(frame, *at);
        _play.tapped = true;
    }
}

void AutoplayBot::Tap(std::int64_t frame, engine::Vector2 at) {
    _source.Press(frame + 1, at);
    _source.Release(frame + 2, at);
}

float AutoplayBot::Step(const TowerView& view, float pending) const {
    const float most = _limits.turnPerSecond * _runtime.FixedFrameTime();
    const AngleSet free = ~Forbidden(view, _play.plan, _runtime.FixedFrameTime());
    const float wanted = AngleSet::Difference(pending, _play.plan.turn);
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

float AutoplayBot::CasualStep(const TowerView& view, float pending, double now) {
    const GatePlan& plan = _play.plan;
    if (plan.targetLevel < 0) return 0.0f;
    const float levelY = view.levels[static_cast<std::size_t>(plan.targetLevel)].y;
    if (std::fabs(levelY - _choice.levelY) > 0.05f) {
        // The next gate height came into view: a choice, made late, sometimes not acted on.
        _choice.levelY = levelY;
        _choice.moveFrom = now + Uniform(_style.reactionMin, _style.reactionMax);
        _choice.lapse = Uniform(0.0f, 1.0f) < _style.lapse;
        _choice.aimOff = Normal(_style.aimSpread);
    }
    if (_choice.lapse || now < _choice.moveFrom) return 0.0f;
    const float most = _limits.turnPerSecond * _runtime.FixedFrameTime();
    return std::clamp(AngleSet::Difference(pending, plan.turn + _choice.aimOff), -most, most);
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
    _play.asked += turn;
}

void AutoplayBot::LetGo(std::int64_t frame) {
    if (!_held) return;
    _source.Release(frame + 1, {_pointerX, kPointerY});
    _held = false;
}

}  // namespace tower
