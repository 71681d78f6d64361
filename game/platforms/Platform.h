#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/audio/AudioEvent.h"
#include "game/platforms/PlatformBase.h"

namespace game {

// A ring platform: it takes its number off the count.
class Platform final : public PlatformBase {
public:
    // Authored: the sound of a contact. Not the evaluation function of the same name in the base.
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> _onEvaluation;

    // Shows the number's decimal digits on every side label.
    void SetNumber(std::int32_t number) override;

protected:
    std::int32_t DefaultEvaluation(std::int32_t i) override;
};

}  // namespace game
