#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Carries the tween system on a hidden persistent object, so that the system lives exactly as
// long as the runtime's scenes do: a new runtime starts with no tweens and no stale system.
class TweenRunner final : public Component {
public:
    TweenRunner();
    ~TweenRunner() override;

    TweenSystem& System() { return _system; }

    void OnDestruction() override;

private:
    TweenSystem _system;
    bool _added = false;
};

}  // namespace engine
