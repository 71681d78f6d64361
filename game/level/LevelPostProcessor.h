#pragma once
#include "engine/core/Component.h"
#include "engine/core/SubscriptionScope.h"
#include "game/level/GenerationData.h"

namespace game {

// Finishes a generated tower. Sits on the generator's scene object and binds to it at creation,
// so that every post-processor is bound before the generator runs; they are called in the order
// in which they bound.
class LevelPostProcessor : public engine::Component {
protected:
    virtual void OnPostProcess(const GenerationData& data) = 0;

    void OnCreate() override;
    void OnDestruction() override;

private:
    void HandleGeneration(const GenerationData& data) { OnPostProcess(data); }

    engine::SubscriptionScope _binding;
};

}  // namespace game
