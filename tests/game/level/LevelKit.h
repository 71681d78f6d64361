/*
 * Wires a generator that is ready to run and records what it hands to its post-processors. Kit
 * owns the runtime, fills the settings with templates and passes them to the generator, whose
 * build waits until the test runs a frame. The Recorder on the same object then holds the result.
 * Tests change settings or levelNumber before that frame.
 */
#pragma once
// Small towers for the level tests: bare element templates (no meshes or colliders) and a
// generator on its own scene object.
#include <cstdint>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "framework/values/ValueObjects.h"
#include "game/level/GenerationData.h"
#include "game/level/GenerationSettings.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelPostProcessor.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"

namespace level_kit {

// Keeps every GenerationData it is handed.
class Recorder final : public game::LevelPostProcessor {
public:
    // One entry per finished build, oldest first. A reference to an entry holds until another
    // build adds one, since the vector may then move its contents.
    std::vector<game::GenerationData> calls;

protected:
    void OnPostProcess(const game::GenerationData& data) override { calls.push_back(data); }
};

struct Kit {
    // Declared first, so it exists before the members below ask it for assets and is destroyed
    // after them.
    engine::Runtime runtime;
    engine::Material& negative = runtime.Assets().Create<engine::Material>("negative");
    engine::Material& positive = runtime.Assets().Create<engine::Material>("positive");
    // MakeSettings runs while the Kit is still under construction; it needs the runtime, which is
    // declared above and therefore ready.
    game::GenerationSettings& settings = MakeSettings();
    tarnwick::Runtime::IntObject& levelNumber =
        runtime.Assets().Create<tarnwick::Runtime::IntObject>("level_number");

    Kit() {
        negative.SetMainColor({1, 0, 0, 1});
        positive.SetMainColor({0, 1, 0, 1});
        levelNumber._value = 1;
    }

    game::GenerationSettings& MakeSettings() {
        auto& s = runtime.Assets().Create<game::GenerationSettings>("generation");
        s.platform = {"platform", [](engine::SceneObject& root) -> game::Platform& {
                          return root.Attach<game::Platform>();
                      }};
        // Captures the Kit itself, which therefore has to stay at its address for as long as gates
        // are built from this template.
        s.multiplier = {"multiplier", [this](engine::SceneObject& root) -> game::Multiplier& {
                            auto& gate = root.Attach<game::Multiplier>();
                            gate._negativeMaterial = negative;
                            gate._positiveMaterial = positive;
                            return gate;
                        }};
        s.pillar = {"pillar", [](engine::SceneObject& root) -> game::Pillar& {
                        return root.Attach<game::Pillar>();
                    }};
        s.startPlatform = {"start", [](engine::SceneObject& root) -> game::StartPlatform& {
                               auto& start = root.Attach<game::StartPlatform>();
                               // StartPlatform is no platform for the element list, so one is
                               // attached beside it.
                               root.Attach<game::Platform>();
                               return start;
                           }};
        s.finishPlatform = {"finish", [](engine::SceneObject& root) -> game::IPlatform& {
                                return root.Attach<game::Platform>();
                            }};
        return s;
    }

    // A generator with a recorder bound; it generates before its first frame.
    game::LevelGenerator& MakeGenerator(std::int32_t seed, bool async = false) {
        // Stays open until the return, after the fields are filled in and the recorder is
        // attached.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("generator");
        auto& generator = object.Attach<game::LevelGenerator>();
        generator._settings = settings;
        generator._levelNumber = levelNumber;
        generator._async = async;
        generator._seed = tarnwick::Runtime::VariableRef<std::int32_t>(seed);
        object.Attach<Recorder>();
        return generator;
    }

    static Recorder& RecorderOf(game::LevelGenerator& generator) {
        // The generator must carry a Recorder, as those from MakeGenerator do, because the result
        // is dereferenced at once.
        return *generator.Owner().FindComponent<Recorder>();
    }
};

}  // namespace level_kit
