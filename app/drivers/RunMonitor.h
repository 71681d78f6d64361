#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SubscriptionScope.h"

namespace game {
class Multiplier;
struct LevelOutcome;
}  // namespace game

namespace tower {

// Watches the levels from the host's side, one after the other: for each level played it keeps
// what the summary line and the run report tell, and it says when the run is over: once the
// asked number of levels has ended and the last one has had its moment (shortly after a fail,
// once the truck has driven off for a while after a win). It hears of the fall, the gates, the
// outcome and the truck through the game's level events alone.
class RunMonitor final : public engine::FrameSystem {
public:
    enum class Result { Running, Won, Failed };

    // What one played level came to.
    struct LevelRecord {
        // The index into the game's level list (0 for the standalone level), the number shown.
        std::int32_t levelId = 0;
        std::int32_t level = 0;
        std::int32_t seed = 0;
        Result result = Result::Running;
        // At the finish when won, 0 when failed (none arrived).
        std::int32_t count = 0;
        // Gates the player went through (the one that ended it too).
        int gates = 0;
        // Game time from the start of the fall to the end of the level.
        double seconds = 0.0;
        // Frames from the frame the level scene was first seen to the frame the level ended.
        std::int64_t frames = 0;

        // "level L seed S: won|failed|unfinished, count N at the finish, G gates, T s game
        // time"; a level that never ended (the run stopped first) reads as unfinished.
        std::string Summary() const;
    };

    // Game time that a run goes on after its end, so that the frames show it.
    static constexpr double kAfterFail = 1.2;
    static constexpr double kAfterTruckLeaves = 2.0;
    // A win whose truck never leaves still ends.
    static constexpr double kLongestFinish = 12.0;

    // The run is over after `levels` levels; 0 (or less) watches levels for as long as the run
    // goes on. `onLevelEnded` hears of each level at the end of the frame it ended in.
    explicit RunMonitor(engine::Runtime& runtime, int levels = 1,
                        std::function<void(const LevelRecord&)> onLevelEnded = {});
    ~RunMonitor() override;
    RunMonitor(const RunMonitor&) = delete;
    RunMonitor& operator=(const RunMonitor&) = delete;

    void EndFrame(const engine::TimeState& time) override;

    bool Done() const { return _done; }
    // The levels that ended, in order.
    const std::vector<LevelRecord>& Records() const { return _records; }
    // The level now played, or the last one when none is.
    const LevelRecord& Current() const { return _current; }
    // A level has begun and not ended yet.
    bool InLevel() const { return _began && !_recorded; }
    Result GetResult() const { return _current.result; }
    std::int32_t Count() const { return _current.count; }
    int Gates() const { return static_cast<int>(_gates.size()); }
    std::string Summary() const { return _current.Summary(); }

private:
    void OnStart();
    void OnGate(const game::Multiplier& gate);
    void OnEnded(const game::LevelOutcome& outcome);
    void OnTruckLeft();
    void BeginLevel(engine::Scene& scene, std::int64_t frame);
    void EndLevel(Result result, std::int32_t count);
    bool LastLevelShown(double now);

    engine::Runtime& _runtime;
    int _levels;
    std::function<void(const LevelRecord&)> _onLevelEnded;
    std::vector<LevelRecord> _records;
    bool _done = false;

    // The level now played.
    engine::Ref<engine::Scene> _scene;
    LevelRecord _current;
    bool _began = false;
    bool _recorded = false;
    std::int64_t _firstFrame = 0;
    std::set<const game::Multiplier*> _gates;
    double _startedAt = -1.0;
    double _endedAt = -1.0;
    std::int64_t _endedFrame = 0;
    double _truckLeftAt = -1.0;
    engine::SubscriptionScope _subscriptions;
};

}  // namespace tower
