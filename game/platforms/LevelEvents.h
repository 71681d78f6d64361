#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/Signal.h"

namespace game {

class Multiplier;

// How a level ended.
struct LevelOutcome {
    bool won = false;
    // The count the crowd reached the finish with; 0 for a failed level.
    std::int32_t count = 0;
};

// What a level tells about itself while it is played, for whoever watches it from outside the
// game (the run monitor, a report): the fall starting, each gate the crowd reaches while it is
// still answering contacts, the level's outcome, and the truck at the finish driving off. The
// game raises each one at the moment it happens, so a watcher reads nothing of the game's
// objects and needs no place in any other subscriber list. One per runtime: a data asset
// "level_events", found or made by Get().
class LevelEvents final : public engine::Asset {
public:
    engine::Signal<LevelEvents> started;
    // The gate's identity tells a gate reached twice from two gates.
    engine::Signal<LevelEvents, const Multiplier&> gatePassed;
    engine::Signal<LevelEvents, const LevelOutcome&> ended;
    engine::Signal<LevelEvents> truckLeft;

    static LevelEvents& Get();

    void RaiseStarted() const { started.Invoke(); }
    void RaiseGatePassed(const Multiplier& gate) const { gatePassed.Invoke(gate); }
    void RaiseEnded(const LevelOutcome& outcome) const { ended.Invoke(outcome); }
    void RaiseTruckLeft() const { truckLeft.Invoke(); }
};

}  // namespace game
