/*
 * Rebuilds the draw list and its counts on each render when building was asked for; otherwise the
 * list and counts keep their previous values.
 */
#include "engine/render/NullRenderer.h"

#include "engine/services/Log.h"

namespace engine {

void NullRenderer::Render() {
    if (!_build) return;
    _builder.Build(_list);
    _stats = {};
    _stats.drawCalls = _list.DrawCallCount();
    _stats.instances = static_cast<int>(_list.instances.size());
    _stats.particles = static_cast<int>(_list.particles.size());
}

bool NullRenderer::Screenshot(const std::string& path) {
    Log::Error("screenshot \"" + path + "\": the null renderer draws no pictures");
    return false;
}

}  // namespace engine
