#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "framework/audio/AudioEvent.h"
#include "game/platforms/MultAction.h"
#include "game/platforms/PlatformBase.h"

namespace game {

// A gate: it divides, subtracts, adds or multiplies the count by its number.
class Multiplier final : public PlatformBase {
public:
    // Authored.
    engine::Ref<engine::Material> _negativeMaterial;
    engine::Ref<engine::Material> _positiveMaterial;
    // The sounds of a contact: negative for the actions that shrink the count.
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> _negativeAudio;
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> _positiveAudio;
    MultAction _action = MultAction::Div;

    MultAction Action() const { return _action; }
    // Number, action, the material that goes with the action, then the sign and number as text.
    void SetActionAndNumber(MultAction action, std::int32_t number);

protected:
    std::int32_t DefaultEvaluation(std::int32_t i) override;
};

}  // namespace game
