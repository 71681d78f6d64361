#pragma once
#include "engine/render/internal/Gl.h"

namespace engine {

// Tells when the GL has finished a frame. A window's swap makes the driver finish frames as they
// are shown; a headless context is never swapped, so nothing else stops a driver (llvmpipe above
// all) from queuing every frame's commands and buffer copies without bound. A fence goes in after
// a frame, and a later frame waits for it before it refills the buffers that frame read.
class GlFrameFence {
public:
    GlFrameFence() = default;
    ~GlFrameFence();
    GlFrameFence(const GlFrameFence&) = delete;
    GlFrameFence& operator=(const GlFrameFence&) = delete;

    // After a frame's last command: puts the fence in and hands the frame to the driver.
    void Mark();
    // Before a later frame reuses what the marked one read: returns once the GL has finished the
    // marked frame (at once when nothing is marked).
    void Wait();

private:
    void Release();

    GLsync _sync = nullptr;
    bool _warnedSlow = false;
    bool _warnedNoFence = false;
};

}  // namespace engine
