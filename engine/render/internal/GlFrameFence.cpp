#include "engine/render/internal/GlFrameFence.h"

#include <cstdint>

#include "engine/services/Log.h"

namespace engine {

namespace {
// One wait is bounded so that a frame that takes very long is reported; the wait then goes on,
// since drawing into buffers the GL still reads would corrupt the frame.
constexpr std::uint64_t kWaitSliceNs = 2'000'000'000;
}  // namespace

GlFrameFence::~GlFrameFence() {
    Release();
}

void GlFrameFence::Release() {
    if (_sync != nullptr) glDeleteSync(_sync);
    _sync = nullptr;
}

void GlFrameFence::Mark() {
#if defined(__EMSCRIPTEN__)
    // WebGL copies what a buffer update hands it and paces frames itself, and a page must never
    // wait on the GL (it allows no client wait but a zero-length one): nothing to fence.
    return;
#endif
    Release();
    _sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The driver starts on the frame now, while the game steps the next one.
    glFlush();
    if (_sync != nullptr) return;
    if (!_warnedNoFence) {
        _warnedNoFence = true;
        Log::Error("render: the GL gives no frame fence; finishing each frame instead");
    }
    glFinish();
}

void GlFrameFence::Wait() {
    if (_sync == nullptr) return;
    for (;;) {
        const GLenum result = glClientWaitSync(_sync, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitSliceNs);
        if (result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED) break;
        if (result == GL_WAIT_FAILED) {
            Log::Error("render: waiting for the last frame failed; finishing it instead");
            glFinish();
            break;
        }
        if (!_warnedSlow) {
            _warnedSlow = true;
            Log::Warning("render: the last frame is still drawing after 2 s; waiting for it");
        }
    }
    Release();
}

}  // namespace engine
