#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/EventObject.h"

namespace content {

// The start screen's tap: every press of the primary pointer asks for the level to start. The
// start platform decides whether the request is honoured, so taps after the start do nothing.
class TapToStart final : public engine::Component {
public:
    engine::Ref<tarnwick::Runtime::EventObject<>> request;

    void OnFrame(float deltaTime) override;
};

}  // namespace content
