#include "app/drivers/RunMonitor.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/drivers/PlayedLevel.h"
#include "content/shared/GameAssets.h"
#include "engine/core/SceneObject.h"
#include "framework/physics/Hitbox.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Truck.h"
#include "game/player/Player.h"
#include "game/player/PlayerModelSelector.h"

namespace tower {

namespace {

using Signal = tarnwick::Runtime::IEventBinder<>::Callback;
using Contact = game::PlayerModelSelector::TriggerCallback;

template <class T>
T* FindIn(engine::Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (engine::SceneObject* root : scene->RootObjects()) {
        std::vector<T*> found;
        root->GetComponentsInSubtree(found, false);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

}  // namespace

std::string RunMonitor::LevelRecord::Summary() const {
    const bool won = result == Result::Won;
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    return "level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " +
           (won ? "won" : "failed") + ", count " + std::to_string(won ? count : 0) +
           " at the finish, " + std::to_string(gates) + " gates, " + time + " s game time";
}

RunMonitor::RunMonitor(engine::Runtime& runtime, int levels,
                       std::function<void(const LevelRecord&)> onLevelEnded)
    : _runtime(runtime), _levels(std::max(levels, 0)), _onLevelEnded(std::move(onLevelEnded)) {
    const content::LevelValues values = content::LevelValues::Get();
    values.levelStart->BindEvent(Signal::Of<&RunMonitor::OnStart>(this));
    values.levelWin->BindEvent(Signal::Of<&RunMonitor::OnWin>(this));
    values.levelFail->BindEvent(Signal::Of<&RunMonitor::OnFail>(this));
}

RunMonitor::~RunMonitor() {
    const content::LevelValues values = content::LevelValues::Get();
    values.levelStart->UnbindEvent(Signal::Of<&RunMonitor::OnStart>(this));
    values.levelWin->UnbindEvent(Signal::Of<&RunMonitor::OnWin>(this));
    values.levelFail->UnbindEvent(Signal::Of<&RunMonitor::OnFail>(this));
    Unfollow();
}

void RunMonitor::Follow(game::Player& player) {
    _player = player;
    // After the player's own handler, which subscribed at its start: by the time this one
    // hears of a contact, the player has answered it.
    player.GetModule<game::PlayerModelSelector>().onTrigger.Add(
        Contact::Of<&RunMonitor::OnContact>(this));
    _playerAnswering = !player.Dead() && !player.Finishing();
}

void RunMonitor::Unfollow() {
    if (_player)
        _player->GetModule<game::PlayerModelSelector>().onTrigger.Remove(
            Contact::Of<&RunMonitor::OnContact>(this));
    _player = {};
}

void RunMonitor::OnContact(engine::Collider& other) {
    const bool answered = _playerAnswering;
    _playerAnswering = _player && !_player->Dead() && !_player->Finishing();
    game::Multiplier* gate = nullptr;
    if (answered && !_recorded &&
        tarnwick::Runtime::Interactions::Hitbox::TryGetOwner(other.Owner(), gate))
        _gates.insert(gate);
}

void RunMonitor::BeginLevel(engine::Scene& scene, std::int64_t frame) {
    Unfollow();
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
    _startedAt = _endedAt = _truckLeftAt = -1.0;
}

void RunMonitor::OnStart() {
    if (_scene && _startedAt < 0.0) _startedAt = _runtime.Time().time;
}

void RunMonitor::OnWin() {
    EndLevel(Result::Won, content::LevelValues::Get().count->Value());
}

void RunMonitor::OnFail() {
    EndLevel(Result::Failed, 0);
}

void RunMonitor::EndLevel(Result result, std::int32_t count) {
    if (!_scene || _current.result != Result::Running) return;
    _current.result = result;
    _current.count = count;
    _endedAt = _runtime.Time().time;
    _endedFrame = _runtime.Time().frameCount;
}

bool RunMonitor::TruckGone(double now) {
    if (_truckLeftAt < 0.0) {
        const game::Truck* truck = FindIn<game::Truck>(_scene.Get());
        if (truck != nullptr && truck->Direction() != engine::Vector3(0.0f)) _truckLeftAt = now;
    }
    return _truckLeftAt >= 0.0 && now - _truckLeftAt >= kAfterTruckLeaves;
}

bool RunMonitor::LastLevelShown(double now) {
    // The game has moved on to another level (or the same one again).
    if (!_scene) return true;
    const double since = now - _endedAt;
    if (_current.result == Result::Failed) return since >= kAfterFail;
    return TruckGone(now) || since >= kLongestFinish;
}

void RunMonitor::EndFrame(const engine::TimeState& time) {
    if (_done) return;
    engine::Scene* scene = PlayedLevel::Find(_runtime);
    if (scene != nullptr && !_scene.Is(scene)) {
        if (_levels > 0 && static_cast<int>(_records.size()) >= _levels) {
            _done = true;
            return;
        }
        BeginLevel(*scene, time.frameCount);
    }
    if (!_began) return;
    if (!_player && _scene) {
        // Once it has started: its modules are found at its start.
        game::Player* player = FindIn<game::Player>(_scene.Get());
        if (player != nullptr && player->ModelController() != nullptr) Follow(*player);
    }
    if (_current.result == Result::Running) return;
    if (!_recorded) {
        // At the end of the frame, so that the contact that ended the level has been counted.
        _current.gates = static_cast<int>(_gates.size());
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
