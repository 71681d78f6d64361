/*
 * Ties a post-processor to the generator on its own scene object: creation subscribes the handler,
 * the signal then passes each generated tower to OnPostProcess, and destruction drops the
 * subscription.
 */
#include "game/level/LevelPostProcessor.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "game/level/LevelGenerator.h"

namespace game {

void LevelPostProcessor::OnCreate() {
    LevelGenerator* generator = Owner().FindComponent<LevelGenerator>();
    if (generator == nullptr) {
        // The component stays in place but unbound, so no tower reaches it.
        engine::Log::Error("post-processor on \"" + Owner().Name() +
                           "\" has no level generator beside it");
        return;
    }
    _binding.Add(generator->onGeneration.Add(
        engine::Delegate<void(const GenerationData&)>::Of<&LevelPostProcessor::HandleGeneration>(
            this)));
}

void LevelPostProcessor::OnDestruction() {
    // A post-processor that goes before its generator leaves no binding behind.
    _binding.CancelAll();
}

}  // namespace game
