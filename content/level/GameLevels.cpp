#include "content/level/GameLevels.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "content/level/LevelCurve.h"
#include "content/level/LevelForecast.h"
#include "content/shared/LevelValues.h"

namespace content {

namespace {

// Neighbours differ in skin and sky; the third level has the single character.
const std::vector<LevelEntry>& List() {
    static const std::vector<LevelEntry> entries{
        {"level_1", 42, 0, 0, PlayerModel::Crowd},
        {"level_2", 7, 1, 1, PlayerModel::Crowd},
        {"level_3", 1234, 2, 2, PlayerModel::SingleCharacter},
        {"level_4", 2027, 0, 1, PlayerModel::Crowd},
        {"level_5", 99, 1, 2, PlayerModel::Crowd},
    };
    return entries;
}

// The number shown is the player's progress, so it keeps counting as the list cycles; it stops
// at the largest value, as the count of completed levels does.
std::int32_t NumberAfter(std::int32_t completed) {
    return completed < std::numeric_limits<std::int32_t>::max() ? std::max(completed, 0) + 1
                                                                : completed;
}

// A well-mixed 32-bit hash of the number: neighbouring numbers give unrelated seeds.
std::uint32_t Mix(std::uint32_t x, std::uint32_t salt) {
    x ^= salt;
    x *= 0x9E3779B1u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

// The level look's skins; the profiles' skies are as many.
constexpr std::uint32_t kLooks = 3;
// Seeds a generated level chooses among (odd, so that one is in the middle), and the careless
// player they are compared with: the start platform's count, the crowd's most, and the chance
// of the best choice at a gate height.
constexpr std::uint32_t kSeedCandidates = 9;
constexpr std::int32_t kStartCount = 9;
constexpr std::int32_t kMaxCount = 500;
constexpr double kCare = 0.75;

// Towers of one profile differ by their seed, and some play far harder or easier than most: a
// generated level takes, of a few seeds drawn from its number, the one whose tower plays in the
// middle of theirs, by how often a careless player would win it.
std::int32_t MiddleSeed(std::uint32_t n, const LevelSetup& setup) {
    std::vector<std::pair<double, std::int32_t>> candidates;
    for (std::uint32_t i = 0; i < kSeedCandidates; ++i) {
        // Positive and never 0, which would ask the generator for a seed from the clock.
        const auto seed = static_cast<std::int32_t>(Mix(n, 0x51EDu + i) % 2147483646u) + 1;
        const double chance = LevelForecast::Of(seed, setup.rings, setup.profile)
                                  .CarelessChance(kCare, kStartCount, kMaxCount);
        candidates.emplace_back(chance, seed);
    }
    std::sort(candidates.begin(), candidates.end());
    return candidates[candidates.size() / 2].second;
}

LevelSetup Generated(std::int32_t number) {
    const auto n = static_cast<std::uint32_t>(number);
    LevelSetup setup;
    setup.rings = LevelCurve::Rings(number);
    setup.profile = LevelCurve::Profile(number);
    setup.seed = MiddleSeed(n, setup);
    // Both step on every level (the sky by two every third), so that neighbours never share
    // either, and the pairs come round again only every nine levels.
    setup.skin = static_cast<std::int32_t>(n % kLooks);
    setup.sky = static_cast<std::int32_t>((n + n / kLooks + 1u) % kLooks);
    setup.model = PlayerModels::ForLevel(number);
    return setup;
}

}  // namespace

const std::vector<LevelEntry>& GameLevels::Entries() {
    return List();
}

std::vector<std::string> GameLevels::SceneNames() {
    std::vector<std::string> names;
    for (const LevelEntry& entry : Entries()) names.push_back(entry.scene);
    return names;
}

LevelSetup GameLevels::Setup(std::int32_t number) {
    number = std::max(number, 1);
    const auto authored = static_cast<std::int32_t>(Entries().size());
    LevelSetup setup;
    if (number <= authored) {
        const LevelEntry& entry = Entries()[static_cast<std::size_t>(number - 1)];
        setup.seed = entry.seed;
        setup.model = entry.model;
        setup.skin = entry.skin;
        setup.sky = entry.sky;
        setup.rings = LevelCurve::Rings(number);
        setup.profile = LevelCurve::Profile(number);
    } else {
        setup = Generated(number);
    }
    return setup;
}

void GameLevels::Register(engine::Scenes& scenes, std::optional<std::int32_t> firstSeed) {
    for (const std::string& scene : SceneNames()) {
        scenes.Register(scene, [firstSeed](engine::Scene& /*scene*/) {
            const LevelValues values = LevelValues::Get();
            const std::int32_t number = NumberAfter(values.levelsCompleted->Value());
            values.levelNumber->SetValue(number);
            LevelSetup setup = Setup(number);
            if (number == 1 && firstSeed) setup.seed = *firstSeed;
            LevelBuilder::Build(setup);
        });
    }
}

}  // namespace content
