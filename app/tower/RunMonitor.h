#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace game {
class Multiplier;
class Player;
class Truck;
}  // namespace game

namespace tower {

// Watches one level from the host's side and tells when it is over: won once the finish was
// reached and the truck has driven off for a while, failed shortly after the player died. It
// keeps what the summary line reports.
class RunMonitor final : public engine::FrameSystem {
public:
    enum class Result { Running, Won, Failed };

    // Game time that a run goes on after its end, so that the frames show it.
    static constexpr double kAfterFail = 1.2;
    static constexpr double kAfterTruckLeaves = 2.0;
    // A win whose truck never leaves still ends.
    static constexpr double kLongestFinish = 12.0;

    RunMonitor(engine::Runtime& runtime, std::int32_t level, std::int32_t seed);
    ~RunMonitor() override;
    RunMonitor(const RunMonitor&) = delete;
    RunMonitor& operator=(const RunMonitor&) = delete;

    void EndFrame(const engine::TimeState& time) override;

    Result GetResult() const { return _result; }
    bool Done() const { return _done; }
    // The count when the level ended: at the finish when won, 0 when failed (none arrived).
    std::int32_t Count() const { return _count; }
    // Gates the player went through (the one that ended it too).
    int Gates() const { return static_cast<int>(_gates.size()); }
    // Game time from the start of the fall to the end of the level.
    double Seconds() const { return _seconds; }
    // "level L seed S: won|failed, count N at the finish, G gates, T s game time"; a run that
    // never ended reads as failed.
    std::string Summary() const;

private:
    void OnStart();
    void OnWin();
    void OnFail();
    void OnContact(engine::Collider& other);
    void Follow(game::Player& player);
    bool TruckGone(double now);

    engine::Runtime& _runtime;
    std::int32_t _level;
    std::int32_t _seed;
    Result _result = Result::Running;
    bool _done = false;
    std::int32_t _count = 0;
    std::set<const game::Multiplier*> _gates;
    double _startedAt = -1.0;
    double _endedAt = -1.0;
    double _truckLeftAt = -1.0;
    double _seconds = 0.0;
    engine::Ref<game::Player> _player;
    // Whether the player still answered contacts before the one being delivered.
    bool _playerAnswering = false;
};

}  // namespace tower
