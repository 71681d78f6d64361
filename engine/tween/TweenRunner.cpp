#include "engine/tween/TweenRunner.h"

#include "engine/core/Runtime.h"

namespace engine {

TweenRunner::TweenRunner() {
    // Joined at construction rather than at creation: a runner made while a scene is built gets
    // its OnCreate only later, and tweens asked for meanwhile must still run.
    Runtime::Current().AddSystem(_system);
    _added = true;
}

TweenRunner::~TweenRunner() {
    OnDestruction();
}

void TweenRunner::OnDestruction() {
    if (!_added || !Runtime::Exists()) return;
    Runtime::Current().RemoveSystem(_system);
    _added = false;
}

}  // namespace engine
