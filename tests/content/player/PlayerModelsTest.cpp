/*
 * Checks which player model each level number gets, with the single character on positive
 * multiples of three and the crowd on the other numbers tried.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "content/player/PlayerModels.h"

namespace {

using content::PlayerModel;
using content::PlayerModels;

struct ModelCase {
    std::int32_t level;
    PlayerModel model;
};

class ModelByLevel : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelByLevel, EveryThirdLevelHasTheSingleCharacter) {
    EXPECT_EQ(PlayerModels::ForLevel(GetParam().level), GetParam().model) << GetParam().level;
}

// 0 and -3 are multiples of three too, yet they get the crowd, so a remainder test alone would not
// do. 2147483646 is the largest multiple of three that fits the type.
INSTANTIATE_TEST_SUITE_P(
    Content, ModelByLevel,
    testing::Values(ModelCase{1, PlayerModel::Crowd}, ModelCase{2, PlayerModel::Crowd},
                    ModelCase{3, PlayerModel::SingleCharacter}, ModelCase{4, PlayerModel::Crowd},
                    ModelCase{6, PlayerModel::SingleCharacter}, ModelCase{0, PlayerModel::Crowd},
                    ModelCase{-3, PlayerModel::Crowd},
                    ModelCase{std::numeric_limits<std::int32_t>::min(), PlayerModel::Crowd},
                    ModelCase{2147483646, PlayerModel::SingleCharacter}));

}  // namespace
