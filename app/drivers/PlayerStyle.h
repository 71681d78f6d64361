#pragma once
#include <cstdint>
#include <optional>

namespace tower {

// How the autoplay bot plays: as the expert (every frame it looks four gate heights ahead and
// turns as fast as a finger may), or as a casual player, who reacts late, looks only at the next
// gates, misjudges its drags and now and then does not drag at all. A seed varies the moment of
// the start tap for both and, for the casual player, every reaction, drag and lapse; without one
// the expert plays as it always has.
struct PlayerStyle {
    bool casual = false;
    std::optional<std::int32_t> seed;
    // Gate heights looked ahead when choosing.
    int lookAhead = 4;
    // Seconds from a new choice to the first movement toward it, drawn between the two.
    float reactionMin = 0.0f;
    float reactionMax = 0.0f;
    // The most the tower is turned in a second, in degrees; 0 keeps the bot's own.
    float turnPerSecond = 0.0f;
    // The spread (one standard deviation) of where a drag ends against where it was meant to.
    float aimSpread = 0.0f;
    // The chance that a choice is made and no drag follows.
    float lapse = 0.0f;
    // The most the start tap comes later than the bot's, in seconds, when seeded.
    float tapLater = 0.6f;

    static PlayerStyle Expert(std::optional<std::int32_t> seed = {});
    static PlayerStyle Casual(std::int32_t seed);
};

}  // namespace tower
