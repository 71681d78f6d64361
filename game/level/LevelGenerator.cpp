/*
 * Builds a tower from the top down: a pillar, a start platform, ring platforms with their gates,
 * and a finish platform. Generate prepares one shared Build and starts PlatformRoutine, which
 * waits for GateRoutine at each ring; Place puts down each element and moves the running height
 * on. A failure goes through Stop, which marks the build, and the routines then leave without
 * reaching Finish, so _levelGenerated stays false.
 */
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Ticks.h"

namespace game {

namespace {
// Signs for the direction of Place: platforms descend from the start, gates climb from their ring.
constexpr float kDown = -1.0f;
constexpr float kUp = 1.0f;
}  // namespace

void LevelGenerator::OnStart() {
    Generate();
}

void LevelGenerator::Generate() {
    // Cleared before any work, because the build may run over several frames and the flag must not
    // claim an earlier tower meanwhile.
    _levelGenerated.SetValue(false);
    // A seed of 0 asks for one from the tick count; any other seed is kept and repeats its
    // sequence of draws.
    if (_seed.Value() == 0) _seed.SetValue(engine::TickCount());
    // Read back: a read-only seed asset refuses the write above and keeps its 0.
    auto build = std::make_shared<Build>();
    build->settings = _settings;
    build->random = std::make_shared<engine::Random>(_seed.Value());

    engine::SceneObject& parent = engine::SceneObject::Create("level_parent");
    parent.GetTransform().SetParent(&GetTransform(), true);
    // The tower turns as one: as a kinematic body it holds all its colliders as one object of the
    // physics world, tested in the tower's own frame, so that a turn moves that one object
    // instead of every trigger of the tower.
    parent.Attach<engine::Rigidbody>().SetIsMovedByCode(true);
    build->levelParent = parent;
    if (!PlacePillar(*build)) return;

    // A negative count becomes 0 here; cast to size_t unclamped, it would ask for an enormous
    // list.
    const std::int32_t count = std::max(build->settings->platfromsCount, 0);
    build->platformHeight = 0.0f;
    build->platfroms = std::make_shared<GenerationData::Platforms>(static_cast<std::size_t>(count));
    build->multipliers = std::make_shared<GenerationData::Multipliers>();
    build->levelElements = std::make_shared<GenerationData::Elements>();
    // Place appends to levelElements, so the lists have to exist before the routine starts. The
    // build is moved away and must not be used after this.
    StartRoutine(PlatformRoutine(std::move(build)));
}

bool LevelGenerator::PlacePillar(Build& build) {
    const GenerationSettings& s = *build.settings;
    if (!s.pillar) {
        Stop(build, engine::LogLevel::Error, "the pillar template is empty");
        return false;
    }
    // Sums and differences of the counts are taken in 64 bits, then turned into floats.
    const float h =
        s.platformsInterval * static_cast<float>(std::int64_t{std::max(s.platfromsCount, 0)} + 1);
    const float top = static_cast<float>(s.pillarTopOffset);
    const float bottom = static_cast<float>(s.pillarBottomOffset);
    // Unequal offsets shift the middle by half their difference: 30 above and 20 below raise it by
    // 5.
    const float offsetGap =
        static_cast<float>(std::int64_t{s.pillarTopOffset} - s.pillarBottomOffset);

    Pillar& pillar = engine::BuildFrom(s.pillar, &build.levelParent->GetTransform());
    pillar.SetLength(h + bottom + top);
    // With 10 platforms 9 apart and both offsets 20, h is 9 * 11 = 99, the length 139 and the
    // middle -49.5. The pillar then reaches from 20 above the start to 20 below the finish at -99.
    pillar.GetTransform().SetLocalPosition({0.0f, offsetGap * 0.5f - h * 0.5f, 0.0f});
    return true;
}

// Returns the root that was built, or null after Stop has already logged the reason, so callers
// only have to leave. The height is the position of this element on entry and of the next one on
// return; a failure leaves it unchanged.
template <class T>
T* LevelGenerator::Place(const engine::Template<T>& from, const char* role,
                         engine::Transform& parent, float step, float direction, float& height,
                         Build& build) {
    if (!from) {
        Stop(build, engine::LogLevel::Error, std::string("the ") + role + " template is empty");
        return nullptr;
    }
    T& root = engine::BuildFrom(from, &parent);
    // A root that is an element stands for itself; any other root names its element.
    PlatformBase* element = nullptr;
    if constexpr (std::is_base_of_v<PlatformBase, T>)
        element = &root;
    else
        element = root.GetPlatform();
    if (element == nullptr) {
        Stop(build, engine::LogLevel::Error,
             "template \"" + from.Name() + "\" stands for no platform");
        return nullptr;
    }
    element->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    build.levelElements->emplace_back(element);
    height += direction * step;
    return &root;
}

bool LevelGenerator::PlaceGate(Build& build, engine::Transform& parent, float step, float& height,
                               float angle) {
    Multiplier* gate = Place(build.settings->multiplier, "gate", parent, step, kUp, height, build);
    if (gate == nullptr) return false;
    gate->GetTransform().SetLocalRotation(engine::YawDegrees(angle));
    build.multipliers->emplace_back(*gate);
    return true;
}

// A build that is already stopped gives null without a second message, so the first reason is the
// one logged.
engine::Transform* LevelGenerator::LevelParent(Build& build) {
    if (build.stopped) return nullptr;
    if (build.levelParent) return &build.levelParent->GetTransform();
    Stop(build, engine::LogLevel::Warning, "level_parent was destroyed");
    return nullptr;
}

// Only marks and logs: what has been placed stays in the scene, and each routine has to end
// itself.
void LevelGenerator::Stop(Build& build, engine::LogLevel level, const std::string& why) {
    build.stopped = true;
    const std::string line =
        "LevelGenerator on \"" + Owner().Name() + "\": " + why + ", so the tower stays unfinished";
    if (level == engine::LogLevel::Error)
        engine::Log::Error(line);
    else
        engine::Log::Warning(line);
}

// Nothing placed is held across a wait: the parent is looked up again after each one, so a
// parent destroyed meanwhile ends the build instead of being built on.
engine::Routine LevelGenerator::PlatformRoutine(std::shared_ptr<Build> build) {
    engine::Transform* parent = LevelParent(*build);
    if (parent == nullptr) co_return;
    const float interval = build->settings->platformsInterval;
    if (!Place(build->settings->startPlatform, "start platform", *parent, interval, kDown,
               build->platformHeight, *build))
        co_return;

    // The count is read afresh for every platform, but never past the list made for it.
    for (std::size_t i = 0; static_cast<std::int64_t>(i) < build->settings->platfromsCount &&
                            i < build->platfroms->size();
         ++i) {
        parent = LevelParent(*build);
        if (parent == nullptr) co_return;
        Platform* platform =
            Place(build->settings->platform, "ring platform", *parent,
                  build->settings->platformsInterval, kDown, build->platformHeight, *build);
        if (platform == nullptr) co_return;
        (*build->platfroms)[i] = *platform;
        // Waiting here keeps each ring's gates directly behind it in levelElements and the draws
        // in ring order.
        co_await StartRoutine(GateRoutine(build, *platform));
        // A failure in GateRoutine ends only that routine, so the mark has to be checked here as
        // well.
        if (build->stopped) co_return;
        if (_async) co_await engine::NextFrame();
    }

    if (LevelParent(*build) == nullptr) co_return;
    // Placed under the generator's own transform rather than the level parent, so it does not turn
    // with the tower.
    if (!Place(build->settings->finishPlatform, "finish platform", GetTransform(),
               build->settings->platformsInterval, kDown, build->platformHeight, *build))
        co_return;
    Finish(*build);
}

engine::Routine LevelGenerator::GateRoutine(std::shared_ptr<Build> build,
                                            engine::Ref<Platform> platform) {
    // An interval of 9 with 3 gates gives a step of 2.25 and heights of 2.25, 4.5 and 6.75, clear
    // of the rings at both ends.
    const float step =
        build->settings->platformsInterval /
        static_cast<float>(std::int64_t{build->settings->multipliersPerPlatfrom} + 1);
    float height = step;
    for (std::int32_t j = 0; j < build->settings->multipliersPerPlatfrom; ++j) {
        if (LevelParent(*build) == nullptr) co_return;
        // The ring may have been destroyed while the routine waited for a frame.
        if (!platform) {
            Stop(*build, engine::LogLevel::Warning, "a ring platform was destroyed");
            co_return;
        }
        // One draw serves both gates of a pair, so switching twoSidedMultipliers does not shift
        // the later angles.
        const auto angle = static_cast<float>(build->random->Next(0, 360));
        engine::Transform& parent = platform->GetTransform();
        if (!PlaceGate(*build, parent, step, height, angle)) co_return;
        if (build->settings->twoSidedMultipliers) {
            // The first gate already raised the height, for example from 2.25 to 4.5. Stepping
            // back puts the opposite gate level with it, and placing that one raises the height
            // again.
            height -= step;
            if (!PlaceGate(*build, parent, step, height, angle + 180.0f)) co_return;
        }
        if (_async) co_await engine::NextFrame();
    }
}

void LevelGenerator::Finish(const Build& build) {
    // Set before the event, so its listeners already find the level marked as generated.
    _levelGenerated.SetValue(true);
    if (onGeneration.Empty()) return;
    onGeneration.Invoke(GenerationData(build.settings, build.random, _levelNumber->Value(),
                                       _seed.Value(), build.platfroms, build.levelParent,
                                       build.multipliers, build.levelElements));
}

}  // namespace game
