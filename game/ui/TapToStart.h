#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/EventObject.h"

namespace game {

// The start screen's tap: while listening, every press of the primary pointer asks for the level
// to start. The start platform decides whether the request is honoured; once the level has
// started the scene stops the listening, and the component leaves the frame step.
class TapToStart final : public engine::Component {
public:
    engine::Ref<tarnwick::Runtime::EventObject<>> request;

    bool Listening() const { return StepEnabled(engine::StepKind::Frame); }
    void SetListening(bool listening) { SetStepEnabled(engine::StepKind::Frame, listening); }

    void OnFrame(float stepSeconds) override;
};

}  // namespace game
