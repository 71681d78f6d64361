/*
 * Scales each frame's turn by the step, so that the speed does not depend on the frame rate, and
 * starts an endless routine that counts its one-second waits.
 */
#include "content/demo/Spinner.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace content {

void Spinner::OnStart() {
    StartRoutine(Heartbeat());
}

void Spinner::OnFrame(float stepSeconds) {
    GetTransform().RotateAroundUp(degreesPerSecond * stepSeconds);
}

engine::Routine Spinner::Heartbeat() {
    for (;;) {
        co_await engine::Seconds(1.0f);
        ++_beats;
        engine::Log::Info("demo: " + std::to_string(_beats) + " s of game time");
    }
}

}  // namespace content
