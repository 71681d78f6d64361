#pragma once
#include "engine/animation/PoseController.h"

namespace content {

// The poses of the player's figures, driven by the animator parameters the game writes.
class FigurePoses {
public:
    // The child the poses move, below the animator's object ("model/figure" for a segment,
    // "figure" for the character).
    static constexpr const char* kSegmentFigurePath = "model/figure";
    static constexpr const char* kCharacterFigurePath = "figure";

    // "jump" runs from 1 (rising: stretched tall, leaning back) to −1 (falling: squat, leaning
    // into the fall); 2, given after the finish jump, is the landed pose, standing straight.
    static engine::PoseController& Segment(engine::PoseController& out);
    // The same "jump" pose, and a "dance" trigger that spins and bobs the figure for good.
    static engine::PoseController& Character(engine::PoseController& out);
};

}  // namespace content
