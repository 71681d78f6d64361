#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Template.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/values/DataObject.h"
#include "framework/values/VariableRef.h"
#include "game/level/GenerationData.h"
#include "game/level/GenerationSettings.h"

namespace game {

// Builds the tower from its settings and a seed before the level's first frame, one gate height a
// frame when asked to, then hands the result to the post-processors bound to onGeneration.
class LevelGenerator final : public engine::Component {
public:
    // Authored.
    engine::Ref<GenerationSettings> _settings;
    engine::Ref<tarnwick::Runtime::DataObject<std::int32_t>> _levelNumber;
    bool _async = true;
    // 0 asks for a new seed.
    tarnwick::Runtime::VariableRef<std::int32_t> _seed;
    // False while a tower is being built, true once it is complete.
    tarnwick::Runtime::VariableRef<bool> _levelGenerated;

    engine::Signal<LevelGenerator, const GenerationData&> onGeneration;

    // Builds a new tower beside any earlier one. Returns with at least the start platform, the
    // first ring platform and its first gates in place; the rest follows over frames when async.
    void Generate();
    // The next Generate draws a new seed.
    void ResetSeed() { _seed.SetValue(0); }

protected:
    void OnStart() override;

private:
    // One generation's working record.
    struct Build {
        engine::Ref<GenerationSettings> settings;
        engine::Ref<engine::SceneObject> levelParent;
        float platformHeight = 0.0f;
        std::shared_ptr<GenerationData::Platforms> platfroms;
        std::shared_ptr<engine::Random> random;
        std::shared_ptr<GenerationData::Multipliers> multipliers;
        std::shared_ptr<GenerationData::Elements> levelElements;
        // Set once the build cannot go on; the routines end at their next step.
        bool stopped = false;
    };

    bool PlacePillar(Build& build);
    engine::Routine PlatformRoutine(std::shared_ptr<Build> build);
    engine::Routine GateRoutine(std::shared_ptr<Build> build, engine::Ref<Platform> platform);
    void Finish(const Build& build);

    // Builds `from` under `parent` at `height`, lists the element its root stands for and
    // returns the root; null, with an error line naming the template, when it is empty or stands
    // for no element.
    template <class T>
    T* Place(const engine::Template<T>& from, const char* role, engine::Transform& parent,
             float step, float direction, float& height, Build& build);
    bool PlaceGate(Build& build, engine::Transform& parent, float step, float& height, float angle);
    // The parent the next element goes under, or null (with a warning) once it is gone.
    engine::Transform* LevelParent(Build& build);
    void Stop(Build& build, engine::LogLevel level, const std::string& why);
};

}  // namespace game
