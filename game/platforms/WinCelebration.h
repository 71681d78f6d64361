#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// The win's celebration: confetti of the game's bright colours bursts over the truck as the
// crowd heads for it, before the win panel comes up.
class WinCelebration final : public engine::Component {
public:
    // Metres above the truck's middle where the confetti bursts.
    static constexpr float kAboveTruck = 2.5f;

    // Authored.
    std::vector<engine::Ref<engine::ParticleSystem>> bursts;

    // Builds the bursts under a new object of the scene being built.
    static WinCelebration& Add(std::int32_t seed);

    // The level-win event's response.
    void Celebrate();
};

}  // namespace game
