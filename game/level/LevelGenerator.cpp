#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/math/Types.h"
#include "engine/services/Ticks.h"

namespace game {

namespace {
constexpr float kDown = -1.0f;
constexpr float kUp = 1.0f;
}  // namespace

void LevelGenerator::OnStart() {
    Generate();
}

void LevelGenerator::Generate() {
    _levelGenerated.SetValue(false);
    if (_seed.Value() == 0) _seed.SetValue(engine::TickCount());
    // Read back: a read-only seed asset refuses the write above and keeps its 0.
    auto build = std::make_shared<Build>();
    build->settings = _settings;
    build->random = std::make_shared<engine::Random>(_seed.Value());

    engine::SceneObject& parent = engine::SceneObject::Create("level_parent");
    parent.GetTransform().SetParent(&GetTransform(), true);
    build->levelParent = parent;
    PlacePillar(*build);

    const std::int32_t count = std::max(build->settings->platfromsCount, 0);
    build->platformHeight = 0.0f;
    build->platfroms = std::make_shared<GenerationData::Platforms>(static_cast<std::size_t>(count));
    build->multipliers = std::make_shared<GenerationData::Multipliers>();
    build->levelElements = std::make_shared<GenerationData::Elements>();
    StartRoutine(PlatformRoutine(std::move(build)));
}

void LevelGenerator::PlacePillar(const Build& build) {
    const GenerationSettings& s = *build.settings;
    // Sums and differences of the counts are taken in 64 bits, then turned into floats.
    const float h =
        s.platformsInterval * static_cast<float>(std::int64_t{std::max(s.platfromsCount, 0)} + 1);
    const float top = static_cast<float>(s.pillarTopOffset);
    const float bottom = static_cast<float>(s.pillarBottomOffset);
    const float offsetGap =
        static_cast<float>(std::int64_t{s.pillarTopOffset} - s.pillarBottomOffset);

    Pillar& pillar = engine::Instantiate(s.pillar, &build.levelParent->GetTransform());
    pillar.SetLength(h + bottom + top);
    pillar.GetTransform().SetLocalPosition({0.0f, offsetGap * 0.5f - h * 0.5f, 0.0f});
}

template <class T>
PlatformBase& LevelGenerator::Place(const engine::Template<T>& from, engine::Transform& parent,
                                    float step, float direction, float& height, Build& build) {
    T& root = engine::Instantiate(from, &parent);
    PlatformBase* element = root.GetPlatform();
    if (element == nullptr)
        throw engine::MissingReferenceError("template \"" + from.Name() +
                                            "\" stands for no platform");
    element->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    build.levelElements->emplace_back(element);
    height += direction * step;
    return *element;
}

Multiplier& LevelGenerator::PlaceGate(Build& build, engine::Transform& parent, float step,
                                      float& height, float angle) {
    auto& gate = static_cast<Multiplier&>(
        Place(build.settings->multiplier, parent, step, kUp, height, build));
    gate.GetTransform().SetLocalRotation(engine::YawDegrees(angle));
    build.multipliers->emplace_back(gate);
    return gate;
}

engine::Routine LevelGenerator::PlatformRoutine(std::shared_ptr<Build> build) {
    const GenerationSettings& s = *build->settings;
    engine::Transform& parent = build->levelParent->GetTransform();
    Place(s.startPlatform, parent, s.platformsInterval, kDown, build->platformHeight, *build);

    // The count is read afresh for every platform, but never past the list made for it.
    for (std::size_t i = 0;
         static_cast<std::int64_t>(i) < s.platfromsCount && i < build->platfroms->size(); ++i) {
        auto& platform = static_cast<Platform&>(
            Place(s.platform, parent, s.platformsInterval, kDown, build->platformHeight, *build));
        (*build->platfroms)[i] = platform;
        co_await StartRoutine(GateRoutine(build, platform));
        if (_async) co_await engine::NextFrame();
    }

    Place(s.finishPlatform, GetTransform(), s.platformsInterval, kDown, build->platformHeight,
          *build);
    Finish(*build);
}

engine::Routine LevelGenerator::GateRoutine(std::shared_ptr<Build> build,
                                            engine::Ref<Platform> platform) {
    const GenerationSettings& s = *build->settings;
    const float step =
        s.platformsInterval / static_cast<float>(std::int64_t{s.multipliersPerPlatfrom} + 1);
    float height = step;
    for (std::int32_t j = 0; j < s.multipliersPerPlatfrom; ++j) {
        const auto angle = static_cast<float>(build->random->Next(0, 360));
        engine::Transform& parent = platform->GetTransform();
        PlaceGate(*build, parent, step, height, angle);
        if (s.twoSidedMultipliers) {
            height -= step;
            PlaceGate(*build, parent, step, height, angle + 180.0f);
        }
        if (_async) co_await engine::NextFrame();
    }
}

void LevelGenerator::Finish(const Build& build) {
    _levelGenerated.SetValue(true);
    if (onGeneration.Count() == 0) return;
    onGeneration.Invoke(GenerationData(build.settings, build.random, _levelNumber->Value(),
                                       _seed.Value(), build.platfroms, build.levelParent,
                                       build.multipliers, build.levelElements));
}

}  // namespace game
