#pragma once
#include "engine/core/Component.h"

namespace content {

// Turns its object about the vertical axis and logs once a second, so a headless run shows the
// loop, routines and time at work.
class Spinner final : public engine::Component {
public:
    float degreesPerSecond = 90.0f;

    void OnStart() override;
    void OnFrame(float stepSeconds) override;

private:
    engine::Routine Heartbeat();
    int _beats = 0;
};

}  // namespace content
