#include "app/drivers/PlayerStyle.h"

namespace tower {

PlayerStyle PlayerStyle::Expert(std::optional<std::int32_t> seed) {
    PlayerStyle style;
    style.seed = seed;
    return style;
}

// A new player: about a third of a second to react, the next gates only, a drag that lands
// within some twenty degrees of its aim, half the expert's speed, and one choice in eight
// left undone. These stand for a person, not for the levels: the levels are tuned to them.
PlayerStyle PlayerStyle::Casual(std::int32_t seed) {
    PlayerStyle style;
    style.casual = true;
    style.seed = seed;
    style.lookAhead = 1;
    style.reactionMin = 0.2f;
    style.reactionMax = 0.5f;
    style.turnPerSecond = 300.0f;
    style.aimSpread = 18.0f;
    style.lapse = 0.125f;
    return style;
}

}  // namespace tower
