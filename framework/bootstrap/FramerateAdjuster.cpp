/*
 * Passes the target to the current runtime at creation only; later field changes do nothing here.
 */
#include "framework/bootstrap/FramerateAdjuster.h"

#include "engine/core/Runtime.h"

namespace tarnwick::Runtime {

void FramerateAdjuster::OnCreate() {
    engine::Runtime::Current().SetPreferredFrameRate(targetFramerate);
}

}  // namespace tarnwick::Runtime
