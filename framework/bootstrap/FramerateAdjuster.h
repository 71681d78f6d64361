#pragma once
#include "engine/core/Component.h"

namespace tarnwick::Runtime {

// Sets the application's target frame rate when it is created.
class FramerateAdjuster final : public engine::Component {
public:
    int targetFramerate = 60;

    void OnCreate() override;
};

}  // namespace tarnwick::Runtime
