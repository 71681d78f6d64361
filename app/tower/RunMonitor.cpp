/*
 * Follows one level through its start, win and fail events and the player's trigger contacts, and
 * decides when the run may stop. The event handlers only note the result and its time; EndFrame,
 * called by the runtime, later turns these into the elapsed seconds and the done flag. It also
 * looks for the player frame by frame until one is ready to be followed. The first result stands,
 * and the summary is built from what was noted.
 */
#include "app/tower/RunMonitor.h"

#include <cstdio>

#include "content/level/LevelScene.h"
#include "content/level/LevelValues.h"
#include "engine/core/Scene.h"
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

// Gives the first match in root order, or null while the level scene is not loaded or holds no T,
// so callers can simply ask again next frame.
template <class T>
T* FindInLevel(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.GetScenes().FindScene(content::kLevelScene);
    if (scene == nullptr) return nullptr;
    for (engine::SceneObject* root : scene->RootObjects()) {
        std::vector<T*> found;
        root->GetComponentsInSubtree(found, false);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

}  // namespace

RunMonitor::RunMonitor(engine::Runtime& runtime, std::int32_t level, std::int32_t seed)
    : _runtime(runtime), _level(level), _seed(seed) {
    const content::LevelValues values = content::LevelValues::Get();
    values.levelStart->BindEvent(Signal::Of<&RunMonitor::OnStart>(this));
    values.levelWin->BindEvent(Signal::Of<&RunMonitor::OnWin>(this));
    values.levelFail->BindEvent(Signal::Of<&RunMonitor::OnFail>(this));
}

// The callbacks carry this object's address, so each one bound in the constructor or in Follow has
// to be taken back before the object goes.
RunMonitor::~RunMonitor() {
    const content::LevelValues values = content::LevelValues::Get();
    values.levelStart->UnbindEvent(Signal::Of<&RunMonitor::OnStart>(this));
    values.levelWin->UnbindEvent(Signal::Of<&RunMonitor::OnWin>(this));
    values.levelFail->UnbindEvent(Signal::Of<&RunMonitor::OnFail>(this));
    if (_player)
        _player->GetModule<game::PlayerModelSelector>().onTrigger.Remove(
            Contact::Of<&RunMonitor::OnContact>(this));
}

void RunMonitor::Follow(game::Player& player) {
    _player = player;
    // After the player's own handler, which subscribed at its start: by the time this one
    // hears of a contact, the player has answered it.
    player.GetModule<game::PlayerModelSelector>().onTrigger.Add(
        Contact::Of<&RunMonitor::OnContact>(this));
    _playerAnswering = !player.Dead() && !player.Finishing();
}

// The player has already reacted when this runs, so its present state cannot tell whether it took
// the contact; the state kept from before does. A gate that kills the player finds true and is
// counted, and leaves false, so later contacts are not. The set counts a gate touched twice once.
void RunMonitor::OnContact(engine::Collider& other) {
    const bool answered = _playerAnswering;
    _playerAnswering = _player && !_player->Dead() && !_player->Finishing();
    game::Multiplier* gate = nullptr;
    if (answered && tarnwick::Runtime::Interactions::Hitbox::TryGetOwner(other.Owner(), gate))
        _gates.insert(gate);
}

void RunMonitor::OnStart() {
    if (_startedAt < 0.0) _startedAt = _runtime.Time().time;
}

// A later win or fail changes nothing. The count is read now, as the shared value may move on
// before the summary is asked for.
void RunMonitor::OnWin() {
    if (_result != Result::Running) return;
    _result = Result::Won;
    _count = content::LevelValues::Get().count->Value();
    _endedAt = _runtime.Time().time;
}

void RunMonitor::OnFail() {
    if (_result != Result::Running) return;
    _result = Result::Failed;
    _count = 0;
    _endedAt = _runtime.Time().time;
}

// Notes the first time the truck is seen with a direction other than zero and keeps it, even if
// the truck stops or disappears. Seen moving at 31.0, it counts as gone from 33.0.
bool RunMonitor::TruckGone(double now) {
    if (_truckLeftAt < 0.0) {
        const game::Truck* truck = FindInLevel<game::Truck>(_runtime);
        if (truck != nullptr && truck->Direction() != engine::Vector3(0.0f)) _truckLeftAt = now;
    }
    return _truckLeftAt >= 0.0 && now - _truckLeftAt >= kAfterTruckLeaves;
}

void RunMonitor::EndFrame(const engine::TimeState& time) {
    if (!_player) {
        // Once it has started: its modules are found at its start.
        game::Player* player = FindInLevel<game::Player>(_runtime);
        if (player != nullptr && player->ModelController() != nullptr) Follow(*player);
    }
    if (_result == Result::Running || _done) return;
    // Without a start event the time is measured from zero, since -1 only marks a time not yet
    // set.
    _seconds = _endedAt - (_startedAt >= 0.0 ? _startedAt : 0.0);
    const double since = time.time - _endedAt;
    // A fail at 10.0 is done at about 11.2. A win at 30.0 waits for the truck, but no longer than
    // until 42.0.
    if (_result == Result::Failed)
        _done = since >= kAfterFail;
    else
        _done = TruckGone(time.time) || since >= kLongestFinish;
}

// A level still running also reports count 0 and 0.00 seconds, because the seconds are set only
// after a result.
std::string RunMonitor::Summary() const {
    const bool won = _result == Result::Won;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", _seconds);
    return "level " + std::to_string(_level) + " seed " + std::to_string(_seed) + ": " +
           (won ? "won" : "failed") + ", count " + std::to_string(won ? _count : 0) +
           " at the finish, " + std::to_string(Gates()) + " gates, " + seconds + " s game time";
}

}  // namespace tower
