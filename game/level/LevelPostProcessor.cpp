#include "game/level/LevelPostProcessor.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "game/level/LevelGenerator.h"

namespace game {

namespace {
using Callback = engine::Delegate<void(const GenerationData&)>;
}

void LevelPostProcessor::OnCreate() {
    LevelGenerator* generator = Owner().GetComponent<LevelGenerator>();
    if (generator == nullptr) {
        engine::Log::Error("post-processor on \"" + Owner().Name() +
                           "\" has no level generator beside it");
        return;
    }
    _generator = *generator;
    generator->onGeneration.Add(Callback::Of<&LevelPostProcessor::HandleGeneration>(this));
}

void LevelPostProcessor::OnDestroy() {
    // A post-processor that goes before its generator must not be called afterwards.
    if (_generator)
        _generator->onGeneration.Remove(Callback::Of<&LevelPostProcessor::HandleGeneration>(this));
}

}  // namespace game
