#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "framework/values/ValueObjects.h"
#include "game/player/Player.h"

namespace game {

// Tells what ended a failed level: on the player's death it writes the cause in words to
// `hint` (what the element took and what the player had, then what to do about it) and bursts
// `burst` where the body died, so that the loss is seen before the fail panel comes up.
class FailReport final : public engine::Component {
public:
    // Authored.
    engine::Ref<Player> player;
    engine::Ref<tarnwick::Runtime::StringObject> hint;
    engine::Ref<engine::ParticleSystem> burst;

    // Two lines: the element and the count it beat, then the advice. `gate` with its sign
    // ("-", "/"), or a ring, which always subtracts.
    static std::string Hint(bool gate, const std::string& sign, std::int32_t number,
                            std::int32_t countBefore);

    // The level-fail event's response.
    void Report();
};

}  // namespace game
