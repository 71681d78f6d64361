#include "content/level/GameLevels.h"

#include <algorithm>
#include <limits>
#include <memory>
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
// Seeds a generated level chooses among, and the careless player's start (the start platform's
// count) and most (the crowd's).
constexpr std::uint32_t kSeedCandidates = 8;
constexpr std::uint32_t kMostCandidates = 64;
// The crowd's one and the start platform's nine.
constexpr std::int32_t kStartCount = 10;
constexpr std::int32_t kMaxCount = 500;

// Towers of one profile differ by their seed, and a few play far harder than the rest (their
// best gates lie out of a hurried player's reach, or the rings outrun what the gates give): a
// generated level takes, of a few seeds drawn from its number, the one a careless player would
// win most often. The curve then sets how hard that is.
std::int32_t ChosenSeed(std::uint32_t n, const LevelSetup& setup) {
    std::int32_t chosen = 0, fallback = 0;
    double best = -1.0;
    // Only towers with a proven path count; when the first few have none, more are tried.
    for (std::uint32_t i = 0; i < kMostCandidates && (i < kSeedCandidates || chosen == 0); ++i) {
        // Positive and never 0, which would ask the generator for a seed from the clock.
        const std::uint32_t mixed = Mix(Mix(n, 0x51EDu) + i * 0x9E3779B9u, 0x2545u);
        const auto seed = static_cast<std::int32_t>(mixed % 2147483646u) + 1;
        if (fallback == 0) fallback = seed;
        LevelForecast forecast = LevelForecast::Of(seed, setup.rings, setup.profile);
        if (forecast.BestCount(kStartCount, kMaxCount) <= 0) continue;
        const double chance =
            forecast.CarelessChance(LevelForecast::Player{}, kStartCount, kMaxCount);
        if (chance > best) {
            best = chance;
            chosen = seed;
        }
    }
    return chosen != 0 ? chosen : fallback;
}

// The rings of a level take a share of what its best pass holds at each, the share rising with
// the curve: the towers of one level then ask alike of the player, however their gates fell.
}  // namespace

void GameLevels::FitRings(std::int32_t number, LevelSetup& setup) {
    LevelForecast forecast = LevelForecast::Of(setup.seed, setup.rings, setup.profile);
    const bool single = setup.model == PlayerModel::SingleCharacter;
    forecast.TakeHazard(LevelCurve::RingHazard(number, single), LevelForecast::Player{},
                        kStartCount, kMaxCount);
    std::vector<engine::Keyframe> keys;
    const float step = std::numeric_limits<float>::infinity();
    for (std::size_t r = 0; r < forecast.RingNumbers().size(); ++r)
        keys.push_back(
            {static_cast<float>(r), static_cast<float>(forecast.RingNumbers()[r]), step, step});
    setup.profile.platformNumbers = engine::Curve(std::move(keys));
}

namespace {

LevelSetup Generated(std::int32_t number) {
    const auto n = static_cast<std::uint32_t>(number);
    LevelSetup setup;
    setup.model = PlayerModels::ForLevel(number);
    setup.rings = LevelCurve::Rings(number);
    setup.profile = LevelCurve::Profile(number, setup.model == PlayerModel::SingleCharacter);
    setup.seed = ChosenSeed(n, setup);
    // Both step on every level (the sky by two every third), so that neighbours never share
    // either, and the pairs come round again only every nine levels.
    setup.skin = static_cast<std::int32_t>(n % kLooks);
    setup.sky = static_cast<std::int32_t>((n + n / kLooks + 1u) % kLooks);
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
        setup.profile = LevelCurve::Profile(number, setup.model == PlayerModel::SingleCharacter);
    } else {
        setup = Generated(number);
    }
    FitRings(number, setup);
    return setup;
}

void GameLevels::Register(engine::Scenes& scenes, std::optional<std::int32_t> firstSeed) {
    // Which level the host's seed went to: the first one built, wherever saved progress starts
    // the run, and that level again whenever it is built later in the run. Its ring numbers are
    // fitted again to the tower that seed grows.
    struct HostSeed {
        std::optional<std::int32_t> seed;
        std::optional<std::int32_t> number;
    };
    auto hostSeed = std::make_shared<HostSeed>(HostSeed{firstSeed, std::nullopt});
    for (const std::string& scene : SceneNames()) {
        scenes.Register(scene, [hostSeed](engine::Scene& /*scene*/) {
            const LevelValues values = LevelValues::Get();
            const std::int32_t number = NumberAfter(values.levelsCompleted->Value());
            values.levelNumber->SetValue(number);
            LevelSetup setup = Setup(number);
            if (hostSeed->seed) {
                if (!hostSeed->number) hostSeed->number = number;
                if (*hostSeed->number == number && setup.seed != *hostSeed->seed) {
                    setup.seed = *hostSeed->seed;
                    FitRings(number, setup);
                }
            }
            LevelBuilder::Build(setup);
        });
    }
}

}  // namespace content
