#pragma once
#include <cstdint>
#include <vector>

#include "app/drivers/AngleSet.h"
#include "app/drivers/TowerView.h"

namespace tower {

// What the bot may do with its finger, and how it looks ahead.
struct PlannerLimits {
    // The most the tower is turned in one second of game time.
    float turnPerSecond = 480.0f;
    // Seconds between deciding a turn and the tower having it.
    float reaction = 1.0f / 60.0f;
    // How far into a range of good directions the bot aims, at most, away from its edges.
    float margin = 8.0f;
    // Gate heights looked ahead, at most.
    int lookAhead = 4;
};

// Whether a level can be won at all: the largest count the best gates (or gaps) leave after
// each ring, the first ring that leaves none, and the count at the finish.
struct PathProof {
    bool proven = false;
    // Index into the view's rings of the ring no choice survives; −1 when proven.
    int failingRing = -1;
    std::int32_t bestCount = 0;
};

// One decision: at level `level` of the view, gate `gate` of that level or, with −1, between
// its gates.
struct GateChoice {
    int level = -1;
    int gate = -1;
};

// The choices for the levels still ahead before the next ring, and where to turn the tower for
// the first of them.
struct GatePlan {
    std::vector<GateChoice> choices;
    // Index in the view's levels of the level the turn is for; −1 when nothing lies ahead.
    int targetLevel = -1;
    // Where the tower should stand for that level, in degrees from where it stands now.
    float turn = 0.0f;
    // The count the body would have after the next ring (or at the finish).
    std::int32_t countAfterRing = 0;
    // No chosen gate takes the count to zero or below, and neither does the ring.
    bool safe = false;
    // The turns fit in the time the fall leaves for them.
    bool reachable = false;
};

// Chooses the gates on the way to the next ring. Every mix of one choice per level ahead (each
// intact gate, or the gap between them) is played through: the counts the gates and the ring
// give, and whether the tower can be turned in time, from the fall the body will make. The plan
// never chooses a gate that takes the count to zero or less while another choice exists; among
// the rest it prefers surviving the ring, then turns that fit in time, then the largest count,
// then the smaller turns. Ties go to the mix found first, so a view always gives the same plan.
class GatePlanner {
public:
    // `passedBelow` is the lowest height the top of the body's colliders has reached: levels and
    // rings wholly above it are behind; one the body is in, or bounced back up from, is not.
    // `pendingTurn` is turning already asked for and not yet seen.
    static GatePlan Choose(const TowerView& view, float passedBelow, float pendingTurn,
                           const PlannerLimits& limits);

    // The tower turns (from now) at which the body touches `gate` of `level` and no other gate
    // of that level; with `gate` −1, those at which it touches none.
    static AngleSet Turns(const TowerView& view, const LevelSight& level, int gate);
    // Where a gate or ring would leave the count: stored counts stop at `maxCount`.
    static std::int32_t After(const GateSight& gate, std::int32_t count, std::int32_t maxCount);
    static std::int32_t After(const RingSight& ring, std::int32_t count, std::int32_t maxCount);
    // Plays the whole tower through from the start with the count `startCount`, taking at every
    // gate height whichever gate (or the gap) leaves the largest count: every action is
    // non-decreasing in the count, so no other way leaves more, and the level can be won exactly
    // when this way survives every ring. Time to turn is not asked about.
    static PathProof ProvePath(const TowerView& view, std::int32_t startCount);
    // Seconds until the body's lowest collider reaches `height`, from the view's fall (with the
    // falling pull), or a negative number when it does not within a minute.
    static float SecondsUntilBelow(const TowerView& view, float y, float vy, float height);
};

}  // namespace tower
