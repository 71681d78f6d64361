/*
 * Turns the game's level events into one record per level. The event handlers only note times,
 * gates and the outcome; EndFrame finds the played scene, begins a fresh record when that scene
 * changes, and stores the record once an outcome is in. The handlers ignore events while no scene
 * is held, so EndFrame has to pick a level up before its events count. After the asked number of
 * records, EndFrame keeps checking until the last level has been shown long enough.
 */
#include "app/drivers/RunMonitor.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/drivers/PlayedLevel.h"
#include "content/shared/GameAssets.h"
#include "game/platforms/LevelEvents.h"

namespace tower {

namespace {

using Plain = engine::Delegate<void()>;
using Gate = engine::Delegate<void(const game::Multiplier&)>;
using Outcome = engine::Delegate<void(const game::LevelOutcome&)>;

}  // namespace

std::string RunMonitor::LevelRecord::Summary() const {
    const bool won = result == Result::Won;
    // A level the run cut short (frames, a stop) neither won nor failed, as the report says.
    const char* outcome = won ? "won" : result == Result::Failed ? "failed" : "unfinished";
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    return "level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " + outcome +
           ", count " + std::to_string(won ? count : 0) + " at the finish, " +
           std::to_string(gates) + " gates, " + time + " s game time";
}

RunMonitor::RunMonitor(engine::Runtime& runtime, int levels,
                       std::function<void(const LevelRecord&)> onLevelEnded)
    : _runtime(runtime), _levels(std::max(levels, 0)), _onLevelEnded(std::move(onLevelEnded)) {
    game::LevelEvents& events = game::LevelEvents::Get();
    _subscriptions.Add(events.started.Add(Plain::Of<&RunMonitor::OnStart>(this)));
    _subscriptions.Add(events.gatePassed.Add(Gate::Of<&RunMonitor::OnGate>(this)));
    _subscriptions.Add(events.ended.Add(Outcome::Of<&RunMonitor::OnEnded>(this)));
    _subscriptions.Add(events.truckLeft.Add(Plain::Of<&RunMonitor::OnTruckLeft>(this)));
}

RunMonitor::~RunMonitor() = default;

void RunMonitor::OnGate(const game::Multiplier& gate) {
    // A set of addresses, so a gate that reports several times counts once; the pointers are
    // compared, not followed.
    if (_scene && !_recorded) _gates.insert(&gate);
}

void RunMonitor::OnTruckLeft() {
    if (_scene && _truckLeftAt < 0.0) _truckLeftAt = _runtime.Time().time;
}

void RunMonitor::BeginLevel(engine::Scene& scene, std::int64_t frame) {
    const content::GameAssets game = content::GameAssets::Get();
    _scene = engine::Ref<engine::Scene>(&scene);
    _current = {};
    _current.levelId = game.currentLevelId->Value();
    _current.level = game.level.levelNumber->Value();
    _current.seed = game.level.seed->Value();
    _began = true;
    _recorded = false;
    _firstFrame = frame;
    _gates.clear();
    // A negative time means "not yet": the handlers test for it, so only the first start and the
    // first truck departure of a level are kept.
    _startedAt = _endedAt = _truckLeftAt = -1.0;
}

void RunMonitor::OnStart() {
    if (_scene && _startedAt < 0.0) _startedAt = _runtime.Time().time;
}

void RunMonitor::OnEnded(const game::LevelOutcome& outcome) {
    EndLevel(outcome.won ? Result::Won : Result::Failed, outcome.count);
}

void RunMonitor::EndLevel(Result result, std::int32_t count) {
    // The first outcome stands. A later one finds the result already set and moves neither the
    // count nor the end time.
    if (!_scene || _current.result != Result::Running) return;
    _current.result = result;
    _current.count = count;
    _endedAt = _runtime.Time().time;
    _endedFrame = _runtime.Time().frameNumber;
}

bool RunMonitor::LastLevelShown(double now) {
    // The game has moved on to another level (or the same one again).
    if (!_scene) return true;
    // For an end at 10.0, a fail is over at 11.2. A win whose truck leaves at 13.0 is over at
    // 15.0, and one whose truck stays is over at 22.0.
    const double since = now - _endedAt;
    if (_current.result == Result::Failed) return since >= kAfterFail;
    const bool truckGone = _truckLeftAt >= 0.0 && now - _truckLeftAt >= kAfterTruckLeaves;
    return truckGone || since >= kLongestFinish;
}

void RunMonitor::EndFrame(const engine::TimeState& time) {
    if (_done) return;
    engine::Scene* scene = PlayedLevel::Find(_runtime);
    if (scene != nullptr && !_scene.Is(scene)) {
        // With enough records stored, a new scene ends the run here instead of beginning an extra
        // level.
        if (_levels > 0 && static_cast<int>(_records.size()) >= _levels) {
            _done = true;
            return;
        }
        // A level replaced while still running leaves no record, because this resets the current
        // one.
        BeginLevel(*scene, time.frameNumber);
    }
    if (!_began) return;
    if (_current.result == Result::Running) return;
    if (!_recorded) {
        // At the end of the frame, so that the contact that ended the level has been counted.
        _current.gates = static_cast<int>(_gates.size());
        // When no start was heard, the end stands in for it, giving 0 seconds instead of a span
        // counted from the -1 mark.
        _current.seconds = _endedAt - (_startedAt >= 0.0 ? _startedAt : _endedAt);
        _current.frames = _endedFrame - _firstFrame;
        _records.push_back(_current);
        _recorded = true;
        if (_onLevelEnded) _onLevelEnded(_current);
    }
    if (_levels > 0 && static_cast<int>(_records.size()) >= _levels)
        _done = LastLevelShown(time.time);
}

}  // namespace tower
