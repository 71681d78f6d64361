#include "app/drivers/GatePlanner.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/platforms/CountArithmetic.h"

namespace tower {

namespace {

constexpr float kGiveUpSeconds = 60.0f;

// The body's fall, step by step as the physics takes it: gravity, and the extra pull while it
// falls.
struct Fall {
    const TowerView* view;
    float y;
    float vy;
    float t = 0.0f;

    void Step() {
        const float dt = view->physicsStep;
        if (vy < 0.0f) vy += view->gravity * view->fallMultiplier * dt;
        vy += view->gravity * dt;
        y += vy * dt;
        t += dt;
    }
    // Until the body's `edge` (low or high, from its height) is at or below `height`.
    bool UntilBelow(float edge, float height) {
        while (y + edge > height) {
            if (t > kGiveUpSeconds) return false;
            Step();
        }
        return true;
    }
};

struct Outcome {
    bool noFatalGate = true;
    bool survives = false;
    bool reachable = true;
    std::int32_t count = 0;
    float totalTurn = 0.0f;
    float firstTurn = 0.0f;

    auto Key() const {
        return std::make_tuple(noFatalGate, survives, reachable, count, -totalTurn);
    }
};

// The part of `allowed` to stand in for a level, coming from `from`: the run of good directions
// nearest to it, less `margin` at either end (or its middle, when it is narrower), in turns
// counted on from `from` without folding.
struct Stand {
    float low = 0.0f;
    float high = 0.0f;
};

bool StandFor(const AngleSet& allowed, float from, float margin, Stand& stand) {
    const auto nearest = allowed.NearestTurn(from);
    if (!nearest) return false;
    const float at = from + *nearest;
    const auto run = allowed.RunAround(at);
    if (!run) return false;
    const float room = std::min(margin, (run->second - run->first) * 0.5f);
    stand = {at + run->first + room, at + run->second - room};
    return true;
}

// One level of a mix as played through: where the body may be when it gets there, when it gets
// there, and from when the tower is free to turn toward it.
struct Step {
    Stand stand;
    bool standable = false;
    // Nearest to where the tower stood for the level before.
    float aim = 0.0f;
    float arrives = 0.0f;
    float freeFrom = 0.0f;
};

// The turns of every choice at every level ahead, worked out once a plan: turns[k][gate + 1].
using TurnsAhead = std::vector<std::vector<AngleSet>>;

// How the body gets to a level ahead, and on from it, for one way of passing the levels before
// it. The fall depends only on whether the body went through a gate or between the gates at each
// level (a gate bounces it the same whichever it is), so a plan works out each of these once.
struct Arrival {
    bool reached = false;
    float arrives = 0.0f;
    // After a gate, and after the gap.
    Fall gate;
    Fall gap;
};

// arrivals[k][p]: at level k, where bit j of p says whether the body went through a gate at
// level j.
using ArrivalsAhead = std::vector<std::vector<Arrival>>;

ArrivalsAhead Arrivals(const TowerView& view, const std::vector<int>& ahead) {
    ArrivalsAhead arrivals(ahead.size());
    const Fall start{&view, view.body.y, view.body.vy};
    for (std::size_t k = 0; k < ahead.size(); ++k) {
        const LevelSight& level = view.levels[static_cast<std::size_t>(ahead[k])];
        const std::size_t patterns = std::size_t{1} << k;
        arrivals[k].assign(patterns, Arrival{false, 0.0f, start, start});
        for (std::size_t p = 0; p < patterns; ++p) {
            Fall fall = start;
            if (k > 0) {
                const Arrival& before = arrivals[k - 1][p & (patterns / 2 - 1)];
                if (!before.reached) continue;
                fall = (p >> (k - 1)) & 1u ? before.gate : before.gap;
            }
            Arrival& arrival = arrivals[k][p];
            arrival.reached = fall.UntilBelow(view.body.low, level.y + level.halfHeight);
            if (!arrival.reached) continue;
            arrival.arrives = fall.t;
            arrival.gate = fall;
            arrival.gate.vy = view.bounceSpeed;
            arrival.gap = fall;
            arrival.gap.UntilBelow(view.body.high, level.y - level.halfHeight);
        }
    }
    return arrivals;
}

Outcome PlayThrough(const TowerView& view, const std::vector<int>& ahead, const TurnsAhead& turns,
                    const ArrivalsAhead& arrivals, const RingSight& ring,
                    const std::vector<GateChoice>& mix, float pendingTurn,
                    const PlannerLimits& limits) {
    Outcome out;
    std::int32_t count = view.body.count;
    float from = pendingTurn;
    float freeFrom = 0.0f;
    std::size_t pattern = 0;
    std::vector<Step> steps(mix.size());
    for (std::size_t k = 0; k < mix.size(); ++k) {
        const LevelSight& level = view.levels[static_cast<std::size_t>(ahead[k])];
        const Arrival& arrival = arrivals[k][pattern];
        Step& step = steps[k];
        step.freeFrom = freeFrom;
        if (!arrival.reached) {
            out.reachable = false;
            steps.resize(k);
            break;
        }
        step.arrives = arrival.arrives;
        step.standable = StandFor(turns[k][static_cast<std::size_t>(mix[k].gate + 1)], from,
                                  limits.margin, step.stand);
        if (step.standable) from = std::clamp(from, step.stand.low, step.stand.high);
        step.aim = from;
        if (mix[k].gate >= 0) {
            const GateSight& gate = level.gates[static_cast<std::size_t>(mix[k].gate)];
            count = GatePlanner::After(gate, count, view.body.maxCount);
            if (count <= 0) out.noFatalGate = false;
            pattern |= std::size_t{1} << k;
            freeFrom = arrival.gate.t;
        } else {
            freeFrom = arrival.gap.t;
        }
    }
    // Each stand leans toward the next, so that little is left to turn when time is short.
    std::vector<float> aims(steps.size());
    for (std::size_t k = steps.size(); k-- > 0;) {
        const Step& step = steps[k];
        aims[k] = step.aim;
        if (step.standable && k + 1 < steps.size())
            aims[k] = std::clamp(aims[k + 1], step.stand.low, step.stand.high);
    }
    float stand = pendingTurn;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (!steps[k].standable) {
            out.reachable = false;
            continue;
        }
        const float turn = std::fabs(aims[k] - stand);
        const float time = std::max(0.0f, steps[k].arrives - steps[k].freeFrom - limits.reaction);
        if (turn > limits.turnPerSecond * time) out.reachable = false;
        out.totalTurn += turn;
        stand = aims[k];
    }
    out.firstTurn = aims.empty() ? pendingTurn : aims.front();
    if (out.noFatalGate && count > 0) count = GatePlanner::After(ring, count, view.body.maxCount);
    out.count = count;
    out.survives = out.noFatalGate && count > 0;
    return out;
}

}  // namespace

std::int32_t GatePlanner::After(const GateSight& gate, std::int32_t count, std::int32_t maxCount) {
    return std::min(game::ApplyMultAction(gate.action, count, gate.number), maxCount);
}

std::int32_t GatePlanner::After(const RingSight& ring, std::int32_t count, std::int32_t maxCount) {
    if (ring.finish) return count;
    return std::min(game::CountArithmetic::Subtract(count, ring.number), maxCount);
}

PathProof GatePlanner::ProvePath(const TowerView& view, std::int32_t startCount) {
    PathProof proof;
    std::int32_t count = startCount;
    std::size_t level = 0;
    for (std::size_t r = 0; r < view.rings.size(); ++r) {
        const RingSight& ring = view.rings[r];
        for (; level < view.levels.size() && view.levels[level].y > ring.y; ++level) {
            std::int32_t best = count;
            for (const GateSight& gate : view.levels[level].gates)
                best = std::max(best, After(gate, count, view.body.maxCount));
            count = best;
        }
        count = After(ring, count, view.body.maxCount);
        if (count <= 0) {
            proof.failingRing = static_cast<int>(r);
            proof.bestCount = count;
            return proof;
        }
    }
    proof.proven = true;
    proof.bestCount = count;
    return proof;
}

float GatePlanner::SecondsUntilBelow(const TowerView& view, float y, float vy, float height) {
    Fall fall{&view, y, vy};
    return fall.UntilBelow(view.body.low, height) ? fall.t : -1.0f;
}

AngleSet GatePlanner::Turns(const TowerView& view, const LevelSight& level, int gate) {
    AngleSet others;
    AngleSet chosen = gate < 0 ? AngleSet::All() : AngleSet();
    for (std::size_t g = 0; g < level.gates.size(); ++g) {
        // The body touches a gate when the gate's middle points into the footprint.
        const AngleSet touches = view.body.footprint.Turned(-level.gates[g].angle);
        if (static_cast<int>(g) == gate)
            chosen = touches;
        else
            others = others | touches;
    }
    return chosen & ~others;
}

GatePlan GatePlanner::Choose(const TowerView& view, float passedBelow, float pendingTurn,
                             const PlannerLimits& limits) {
    GatePlan plan;
    plan.turn = pendingTurn;
    const RingSight* ring = nullptr;
    for (const RingSight& r : view.rings)
        if (r.y - r.halfHeight <= passedBelow) {
            ring = &r;
            break;
        }
    if (ring == nullptr) return plan;
    std::vector<int> ahead;
    for (std::size_t i = 0; i < view.levels.size(); ++i) {
        const LevelSight& level = view.levels[i];
        if (level.y - level.halfHeight <= passedBelow && level.y > ring->y &&
            static_cast<int>(ahead.size()) < limits.lookAhead)
            ahead.push_back(static_cast<int>(i));
    }

    std::vector<GateChoice> mix(ahead.size());
    TurnsAhead turns(ahead.size());
    for (std::size_t k = 0; k < ahead.size(); ++k) {
        mix[k] = {ahead[k], -1};
        const LevelSight& level = view.levels[static_cast<std::size_t>(ahead[k])];
        for (int gate = -1; gate < static_cast<int>(level.gates.size()); ++gate)
            turns[k].push_back(Turns(view, level, gate));
    }
    const ArrivalsAhead arrivals = Arrivals(view, ahead);
    Outcome best;
    bool found = false;
    // Counts through every mix like an odometer: gap first, then each gate in turn.
    for (;;) {
        const Outcome outcome =
            PlayThrough(view, ahead, turns, arrivals, *ring, mix, pendingTurn, limits);
        if (!found || outcome.Key() > best.Key()) {
            best = outcome;
            plan.choices = mix;
            found = true;
        }
        std::size_t k = 0;
        for (; k < mix.size(); ++k) {
            const auto gates =
                static_cast<int>(view.levels[static_cast<std::size_t>(ahead[k])].gates.size());
            if (++mix[k].gate < gates) break;
            mix[k].gate = -1;
        }
        if (k == mix.size()) break;
    }
    plan.targetLevel = ahead.empty() ? -1 : ahead.front();
    plan.turn = AngleSet::Difference(0.0f, best.firstTurn);
    plan.countAfterRing = best.count;
    plan.safe = best.survives;
    plan.reachable = best.reachable;
    return plan;
}

}  // namespace tower
