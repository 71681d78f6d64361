#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/audio/AudioEvent.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventBindings.h"
#include "framework/values/EventObject.h"
#include "game/platforms/PlatformModifier.h"

namespace game {

// The top element: the player bounces on it unchanged until a start request is honoured; the
// next contact then shatters it and hands the player its starting count.
class StartPlatform final : public PlatformModifier {
public:
    // Authored.
    engine::Ref<tarnwick::Runtime::DataObject<bool>> _levelState;
    engine::Ref<tarnwick::Runtime::EventObject<>> _onLevelStartRequest;
    engine::Ref<tarnwick::Runtime::EventObject<>> _onLevelStart;
    std::int32_t _startCount = 9;
    // The sound of the contact that starts the fall.
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> _onEvaluation;

    // Honoured only while the level state reads true.
    void OnStartRequest();
    std::int32_t AfterStartEvaluation(std::int32_t i);

protected:
    void Init() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    tarnwick::Runtime::IEventBinder<>::Callback RequestCallback() {
        return tarnwick::Runtime::IEventBinder<>::Callback::Of<&StartPlatform::OnStartRequest>(
            this);
    }

    // Undone as made, even when the request field changed while the platform was active.
    tarnwick::Runtime::EventBindings _requestBinding;
};

}  // namespace game
