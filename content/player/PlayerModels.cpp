/*
 * Picks a level's model by remainder, after turning away numbers below 1, since 0 and -3 also
 * divide evenly by 3.
 */
#include "content/player/PlayerModels.h"

namespace content {

PlayerModel PlayerModels::ForLevel(std::int32_t levelNumber) {
    if (levelNumber < 1) return PlayerModel::Crowd;
    return levelNumber % kSingleCharacterEvery == 0 ? PlayerModel::SingleCharacter
                                                    : PlayerModel::Crowd;
}

}  // namespace content
