#pragma once
#include <cstdint>

namespace content {

enum class PlayerModel { Crowd, SingleCharacter };

// Which model a level plays with: every third level (3, 6, 9, …) has the single character, the
// others the crowd. Level numbers count from 1; anything below plays with the crowd.
class PlayerModels {
public:
    static constexpr std::int32_t kSingleCharacterEvery = 3;

    static PlayerModel ForLevel(std::int32_t levelNumber);
};

}  // namespace content
